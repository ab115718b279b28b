// One engine frame with many objects, each with a component that does a little work in Update:
// the engine's own per-frame overhead (dispatch, fixed steps, scheduler, deferred destruction).
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

namespace {

struct Bob : eng::Component {
    float phase = 0.0f;
    void Update() override {
        phase += time().deltaTime;
        if (phase > 1.0f) phase -= 1.0f;
    }
};

void BM_EngineFrame(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    eng::Engine engine;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::GameObject* g = engine.activeScene().CreateGameObject("obj");
        g->AddComponent<Bob>();
    }
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
