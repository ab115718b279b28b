#pragma once
#include <cstdint>

namespace eng {

// Frame timing. The engine never reads a clock itself: whoever drives it (the window loop with a
// real clock, the headless runner with a fixed step, a test) passes each frame's length to
// Engine::Tick, so runs are exactly repeatable.
struct TimeState {
    float deltaTime = 0.0f;  // scaled, clamped to maximumDeltaTime first
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;  // 0 pauses game time, 2 runs it twice as fast
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxFixedStepsPerFrame = 8;  // a slow frame never snowballs into more work
    double time = 0.0;              // scaled seconds since the engine started
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace eng
