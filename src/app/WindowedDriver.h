#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "src/app/Console.h"

namespace vornet {

// Runs the engine in an SDL window with a real clock. In script runs the frame length is the
// script's fixed dt so that scenarios behave the same with and without a window.
class WindowedDriver : public FrameDriver {
public:
    WindowedDriver(eng::Engine& engine, float scriptDt);
    ~WindowedDriver() override;
    bool Open(const std::string& title);
    void Frame() override;
    float dt() const override { return dt_; }
    void SetDt(float s) override { dt_ = s; }
    bool windowed() const override { return true; }
    // Real-time frames until the window is closed or the game quits.
    void RunInteractive();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    eng::Engine& engine_;
    float dt_;
    bool fixedStep_ = true;
};

}  // namespace vornet
