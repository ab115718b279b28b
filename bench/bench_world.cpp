// The world scene: building it headless (level, cached navmesh, places, managers), and one frame
// with all 107 characters present and standing.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "src/behaviour/FigureLibrary.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/VariableMgr.h"
#include "src/platform/ProcessState.h"
#include "src/scenes/WorldScene.h"

namespace {

// Both benchmarks start from the same reset of process state, asset roots and console logging, but
// place it differently. The load benchmark resets and builds a new engine inside each iteration,
// so its time also covers the first tick and the engine's destruction. The frame benchmark sets up
// once and times further ticks of one running world.
void ResetGame() {
    vornet::ResetForProcessStart();
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
    eng::log::SetConsoleEnabled(false);
}

void BM_WorldLoad(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    for (auto _ : state) {
        ResetGame();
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
    ResetGame();
    eng::Engine engine;
    vornet::scenes::RegisterWorldScene(engine);
    engine.OpenSceneNow("world");
    // 60 * 7 is 420 ticks of 1/60 s, seven simulated seconds in which the characters come in.
    for (int f = 0; f < 60 * 7; ++f)
        engine.Tick(1.0f / 60.0f);
    // SkipWithError before the loop makes it run no iterations, so a partial crowd gives no
    // timing.
    if (engine.CountWithTag("Enemy") + engine.CountWithTag("Sensei") != 107)
        state.SkipWithError("not everyone came in");
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_WorldFrame107)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
