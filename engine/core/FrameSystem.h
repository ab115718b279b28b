#pragma once

namespace eng {

// A piece of the engine that takes part in the frame (physics, navigation, animation,
// rendering, audio, input). It gets one call per phase; see engine/README.md for the order.
// Systems live either on the Engine (for the whole run) or on a Scene (dying with it).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame(float /*unscaledDt*/) {}  // input is polled here
    virtual void PhysicsStep(float /*fixedDt*/) {}    // after FixedUpdate, once per fixed step
    virtual void Navigation(float /*dt*/) {}          // after Update
    virtual void Animation(float /*dt*/) {}           // after scheduled calls and routines
    virtual void Render() {}                          // after LateUpdate
    virtual void EndOfFrame() {}                      // after end-of-frame routines
};

}  // namespace eng
