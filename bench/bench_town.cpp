// The town in a real window at 1280x720 (a virtual X display when none is set): frame time and
// draw calls from the street ("town-street", a walking camera) and from above ("world", the
// fly-over), at each graphics setting, with all 107 characters in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

#include "bench/BenchWindow.h"
#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "src/core/SaveData.h"
#include "src/platform/ProcessState.h"

namespace {

constexpr const char* kGraphics[] = {"low", "medium", "high"};

void BM_Town(benchmark::State& state, const char* scene) {
    eng::log::SetConsoleEnabled(false);
    vornet::ResetForProcessStart();
    const int graphics = int(state.range(0));
    vornet::SaveData::GraphicsNo = graphics;
    vornet::bench::BenchWindow window;
    if (!window.Open(state, "town bench")) return;
    eng::Engine& engine = window.engine();
    vornet::WindowedDriver& driver = window.driver();
    engine.OpenSceneNow(scene);
    // Everyone comes in over the first seconds of the morning.
    for (int f = 0; f < 400 && engine.CountWithTag("Enemy") + engine.CountWithTag("Sensei") < 107;
         ++f)
        engine.Tick(1.0f / 20.0f);
    const int people = engine.CountWithTag("Enemy") + engine.CountWithTag("Sensei");
    for (int i = 0; i < 5; ++i)
        driver.Frame();  // uploads and the glyph atlas

    std::vector<double> ms;
    int drawCalls = 0;
    const int frames = 150;
    for (auto _ : state) {
        for (int f = 0; f < frames; ++f) {
            window.TimedFrame(ms, drawCalls);
        }
    }
    std::sort(ms.begin(), ms.end());
    auto pct = [&ms](double p) { return vornet::bench::Percentile(ms, p); };
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p90_ms"] = pct(0.90);
    state.counters["max_draw_calls"] = drawCalls;
    state.counters["characters"] = people;
    std::cout << scene << " at " << kGraphics[graphics] << ": " << people << " characters, median "
              << pct(0.5) << " ms, p90 " << pct(0.9) << " ms, at most " << drawCalls
              << " draw calls, msaa " << engine.GetSystem<eng::Renderer>()->msaaSamples() << "x\n";
}

void BM_TownStreet(benchmark::State& state) {
    BM_Town(state, "town-street");
}
void BM_TownAbove(benchmark::State& state) {
    BM_Town(state, "world");
}
BENCHMARK(BM_TownStreet)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownAbove)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
