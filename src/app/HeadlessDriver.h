#pragma once
#include "engine/core/Engine.h"
#include "src/app/Console.h"

namespace vornet {

// Fixed-length frames with no window: the same game loop, exactly repeatable.
class HeadlessDriver : public FrameDriver {
  public:
    HeadlessDriver(eng::Engine& engine, float dt) : engine_(engine), dt_(dt) {}
    void Frame() override { engine_.Tick(dt_); }
    float dt() const override { return dt_; }
    void SetDt(float s) override { dt_ = s; }

  private:
    eng::Engine& engine_;
    float dt_;
};

}  // namespace vornet
