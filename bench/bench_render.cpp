// Frame times of the renderer at 1280x720 over 2,000 boxes and 107 capsule figures of six parts,
// along a fixed camera path, in a real window (a virtual X display when none is set).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <vector>

#include "bench/BenchWindow.h"
#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "src/app/Console.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "src/scenes/RenderTestScene.h"

namespace {

void BM_RenderSchoolCrowd(benchmark::State& state) {
    vornet::bench::BenchWindow window;
    if (!window.Open(state, "render bench")) return;
    eng::Engine& engine = window.engine();
    vornet::WindowedDriver& driver = window.driver();
    engine.scenes().Register("render-bench",
                             [](eng::Scene& s) { vornet::scenes::BuildRenderTest(s, 2000, 106); });
    engine.OpenSceneNow("render-bench");
    for (int i = 0; i < 5; ++i)
        driver.Frame();  // uploads and the glyph atlas

    eng::Transform& cam = engine.activeScene().Find("Main Camera")->transform();
    std::vector<double> ms;
    int drawCalls = 0;
    const int frames = 240;
    for (auto _ : state) {
        for (int f = 0; f < frames; ++f) {
            // Half an orbit around the field at a walking height, looking at its middle.
            const float a = float(f) / float(frames) * 3.14159f;
            cam.SetPosition({std::cos(a) * 60.0f, 8.0f, 60.0f + std::sin(a) * -60.0f});
            cam.LookAt({0, 0, 60});
            window.TimedFrame(ms, drawCalls);
        }
    }
    std::sort(ms.begin(), ms.end());
    auto pct = [&ms](double p) { return vornet::bench::Percentile(ms, p); };
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p90_ms"] = pct(0.90);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["max_draw_calls"] = drawCalls;
    std::cout << "render: frames " << ms.size() << ", median " << pct(0.5) << " ms, p90 "
              << pct(0.9) << " ms, p99 " << pct(0.99) << " ms, at most " << drawCalls
              << " draw calls per frame\n";
}
BENCHMARK(BM_RenderSchoolCrowd)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
