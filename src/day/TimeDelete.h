#pragma once
#include "engine/core/Component.h"

namespace vornet {

// Removes its object after `timer` seconds of game time (short-lived effects and props).
class TimeDelete : public eng::Component {
  public:
    float timer = 10.0f;
    float now = 0.0f;

    void Update() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
