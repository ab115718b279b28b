// The world scene: building it headless (level, places, managers), and one frame with all 107
// characters present and standing.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "src/day/PopulationLink.h"
#include "src/scenes/WorldScene.h"

namespace {

void BM_WorldLoad(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    for (auto _ : state) {
        vornet::Population().ResetForProcessStart();
        eng::Engine engine;
        vornet::scenes::RegisterWorldScene(engine);
        engine.OpenSceneNow("world");
        engine.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine.activeScene().objects().size());
    }
}
BENCHMARK(BM_WorldLoad)->Unit(benchmark::kMillisecond);

void BM_WorldFrame107(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    vornet::Population().ResetForProcessStart();
    eng::Engine engine;
    vornet::scenes::RegisterWorldScene(engine);
    engine.OpenSceneNow("world");
    for (int f = 0; f < 60 * 7; ++f)
        engine.Tick(1.0f / 60.0f);
    if (engine.CountWithTag("Enemy") + engine.CountWithTag("Sensei") != 107)
        state.SkipWithError("not everyone came in");
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_WorldFrame107)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
