#pragma once
#include "engine/core/Core.h"

namespace vornet {

// The world camera's two views: the follow camera behind the player (play) and the fly-over
// of the whole town (a debug view, F4 switches). On "MainCamera"; the fly-over circles high
// up, so it also takes a far near-plane that keeps the painted ground from flickering.
class ViewSwitch : public eng::Component {
  public:
    bool flyOver = false;
    static constexpr float kFollowNear = 0.2f, kFlyOverNear = 5.0f;

    void Set(bool flyOverOn);
    void Start() override { Set(flyOver); }
    void Update() override;
    void Inspect(eng::Inspector& in) const override { in.Field("flyOver", flyOver); }
};

}  // namespace vornet
