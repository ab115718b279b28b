// A whole school day headless: 08:00 to 18:00 at the default clock speeds, 60 frames a second,
// in the world of a free game. The clock starts at 08:00 because the spawner stands still through
// the hour of 7: from 08:00 all 107 characters are in within about five seconds (the counters
// say how many are present at 08:30 and at 18:00). Prints the wall time and how many seconds of
// game time pass per second of wall time: the baseline that later work must keep fast.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "src/app/Register.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/day/GameMgr.h"
#include "src/platform/Game.h"

namespace {

int Present(eng::Engine& engine) {
    return engine.CountWithTag("Enemy") + engine.CountWithTag("Sensei");
}

void BM_SchoolDay(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
    const auto dataDir = std::filesystem::temp_directory_path() / "vornet-bench-day";
    for (auto _ : state) {
        eng::Engine engine(eng::EngineConfig{true, 1});
        vornet::Game ctx{engine, dataDir, true, nullptr};
        vornet::RegisterGame(ctx);
        engine.OpenSceneNow("world");
        engine.Tick(1.0f / 60.0f);
        vornet::TimeWeatherService* clock = vornet::VariableMgr::timeWeatherService.get();
        if (!clock) {
            state.SkipWithError("the world has no clock");
            return;
        }
        clock->SetTime(8, 0);
        const double gameStart = engine.time().time;
        long long frames = 0;
        int presentEarly = -1;
        const auto t0 = std::chrono::steady_clock::now();
        while (clock->hour() < 18 && frames < 10'000'000) {
            engine.Tick(1.0f / 60.0f);
            ++frames;
            if (presentEarly < 0 && clock->hour() == 8 && clock->minute() == 30)
                presentEarly = Present(engine);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double game = engine.time().time - gameStart;
        state.counters["frames"] = double(frames);
        state.counters["present_0830"] = presentEarly;
        state.counters["present_1800"] = Present(engine);
        state.counters["game_s"] = game;
        state.counters["wall_s"] = wall;
        state.counters["game_per_wall"] = game / wall;
        state.counters["frame_us"] = wall / double(frames) * 1e6;
        benchmark::DoNotOptimize(vornet::GameMgr::state);
    }
}
BENCHMARK(BM_SchoolDay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
