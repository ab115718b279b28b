#include "src/platform/ProcessState.h"

#include "engine/core/Log.h"

namespace vornet {
namespace {

// Constant-initialised, so entries made during static initialisation of any file find it.
constinit ProcessState* g_entries = nullptr;

}  // namespace

ProcessState::ProcessState(Reset reset) noexcept : reset_(reset), next_(g_entries) {
    g_entries = this;
}

void ResetForProcessStart() {
    for (ProcessState* e = g_entries; e; e = e->next_)
        e->reset_();
    eng::log::ResetForProcessStart();
    // The asset folders stay: they are this run's configuration (set once by main(), and by
    // the test programs before each test), not game state.
}

}  // namespace vornet
