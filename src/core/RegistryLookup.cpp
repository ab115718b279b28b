/*
 * Resolves an object by its handle first and by name only when the handle gives nothing, logging
 * at most one warning per lookup.
 */
#include "src/core/RegistryLookup.h"

#include "engine/core/Log.h"

namespace vornet {

eng::GameObject* RegistryLookup::Get(eng::Engine& engine,
                                     const eng::Handle<eng::GameObject>& handle) {
    if (eng::GameObject* g = handle.get()) return g;
    eng::GameObject* g = ByName(engine);
    if (!g) Missing();
    return g;
}

eng::GameObject* RegistryLookup::ByName(eng::Engine& engine) const {
    return engine.FindAny(name_, true);
}

void RegistryLookup::Missing() {
    // warned_ is not cleared here, so later misses stay silent.
    if (warned_) return;
    warned_ = true;
    eng::log::Warn("registry: the world has no \"{}\"", name_);
}

}  // namespace vornet
