#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "src/app/Console.h"

namespace vornet {

// Runs the engine in an SDL window with an OpenGL ES 3.0 context and a real clock. In script
// runs the frame length is the script's fixed dt so that scenarios behave the same with and
// without a window. Vsync is off; interactive runs cap the frame rate instead.
// Reads a window size written "WIDTHxHEIGHT" (2400x1080); false, leaving the outputs alone,
// for anything else or a side outside 64..16384 pixels.
bool ParseWindowSize(const std::string& text, int& width, int& height);

class WindowedDriver : public FrameDriver {
  public:
    WindowedDriver(eng::Engine& engine, float scriptDt);
    ~WindowedDriver() override;
    // `statedDpi` 0 takes the display's own density; otherwise the window counts as having
    // that many dots per inch (layouts sized in millimetres follow it).
    bool Open(const std::string& title, int width = 1280, int height = 720, float statedDpi = 0);
    void Frame() override;
    float dt() const override { return dt_; }
    void SetDt(float s) override { dt_ = s; }
    bool windowed() const override { return true; }
    // Real-time frames until the window is closed or the game quits.
    void RunInteractive();
    void SetFrameCap(int fps) { frameCap_ = fps; }
    void ToggleFullscreen();

  private:
    void AttachSystems();  // the renderer and input exist only once the game has registered

    struct Impl;
    std::unique_ptr<Impl> impl_;
    eng::Engine& engine_;
    float dt_;
    bool fixedStep_ = true;
    int frameCap_ = 60;
};

}  // namespace vornet
