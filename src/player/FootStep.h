#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace vornet {

class TPSPlayer;

// On the player's footstep trigger objects ("rightFoot_trigger", "leftFoot_trigger", children
// of the body's foot bones): a small trigger sphere round the ankle. Each time it comes down on
// the ground, a wall's base or a floor (not a trigger, not a character) while the player walks
// on the ground, a step sounds there. The controller switches the objects off for the bike,
// riding and death (`TPSPlayer::SwitchFootStep`).
class FootStep : public eng::Component {
  public:
    static constexpr const char* kRightName = "rightFoot_trigger";
    static constexpr const char* kLeftName = "leftFoot_trigger";
    // The ankle bone stays about 0.13 above the floor while its foot is planted and rises past
    // 0.15 as soon as the foot swings.
    static constexpr float kRadius = 0.15f;
    static constexpr float kMinInterval = 0.2f;  // seconds; a foot settling is one step
    static constexpr float kMinSpeed = 0.5f;     // units per second of ground speed

    eng::Handle<TPSPlayer> player;

    // Makes a footstep trigger named `name` under `bone`, for `owner`.
    static eng::GameObject* AddTo(eng::GameObject& bone, const char* name, TPSPlayer& owner);

    void OnTriggerEnter(eng::Collider& other) override;
    void Inspect(eng::Inspector& in) const override;

  private:
    eng::ClipRef clip_;
    double lastStep_ = -1.0;
    int steps_ = 0;
};

}  // namespace vornet
