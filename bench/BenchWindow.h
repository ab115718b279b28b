#pragma once
// The real window of the windowed benchmarks: a virtual X display when none is set, an engine
// with its frame driver at 1280x720, the whole game registered and the game's assets found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "bench/Percentile.h"
#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "tests/support/VirtualDisplay.h"

namespace vornet::bench {

class BenchWindow {
  public:
    // False, with the benchmark skipped and the reason given, without a display or a window.
    bool Open(benchmark::State& state, const char* title) {
        eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
        eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
        if (!display_.Start()) {
            state.SkipWithError(("no display: " + display_.error).c_str());
            return false;
        }
        engine_.emplace(eng::EngineConfig{false, 1});
        driver_.emplace(*engine_, 1.0f / 30.0f);
        if (!driver_->Open(title, 1280, 720)) {
            state.SkipWithError("no window");
            return false;
        }
        game_.emplace(Game{*engine_, "/tmp", false, nullptr});
        RegisterGame(*game_);
        return true;
    }
    eng::Engine& engine() { return *engine_; }
    WindowedDriver& driver() { return *driver_; }

    // Draws one frame: its time in milliseconds goes onto `ms`, and `drawCalls` keeps the most
    // draw calls of any frame so far.
    void TimedFrame(std::vector<double>& ms, int& drawCalls) {
        const auto t0 = std::chrono::steady_clock::now();
        driver_->Frame();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        drawCalls = std::max(drawCalls, engine_->GetSystem<eng::Renderer>()->stats().drawCalls);
    }

  private:
    // Destroyed in reverse: the game, the window, the engine, then the display.
    testing_support::VirtualDisplay display_;
    std::optional<eng::Engine> engine_;
    std::optional<WindowedDriver> driver_;
    std::optional<Game> game_;
};

}  // namespace vornet::bench
