#pragma once
#include "engine/core/Core.h"

namespace vornet::demo {

// Turns its object about the vertical axis at a steady rate of game time.
class Spinner : public eng::Component {
  public:
    float degreesPerSecond = 90.0f;
    long long updates = 0;

    void Update() override {
        ++updates;
        transform().Rotate({0.0f, degreesPerSecond * time().deltaTime, 0.0f});
    }
    void Inspect(eng::Inspector& in) const override {
        in.Field("degreesPerSecond", degreesPerSecond);
        in.Field("updates", updates);
        in.Field("yaw", transform().eulerAngles().y);
    }
};

}  // namespace vornet::demo
