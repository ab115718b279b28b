#pragma once
#include "engine/core/Core.h"

namespace vornet::demo {

// Shows the engine's timers: lights up one second after it starts (a delayed call), then
// blinks every half second from a routine, logging each blink.
class Beacon : public eng::Component {
  public:
    bool lit = false;
    int blinks = 0;

    void Start() override {
        Invoke(
            [this] {
                lit = true;
                eng::log::Info("beacon lit");
            },
            1.0f, "Light");
        StartRoutine(Blink());
    }
    void Inspect(eng::Inspector& in) const override {
        in.Field("lit", lit);
        in.Field("blinks", blinks);
    }

  private:
    eng::Routine Blink() {
        for (;;) {
            co_await eng::WaitSeconds{0.5f};
            ++blinks;
            eng::log::Info("beacon blink {}", blinks);
        }
    }
};

}  // namespace vornet::demo
