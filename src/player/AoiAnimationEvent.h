#pragma once
#include <string_view>

#include "engine/core/Core.h"

namespace vornet {

class TPSPlayer;

// On the player's body: receives the events named in its animation clips and passes them to
// the player controller through the registry. A text argument is compared with "start" and
// "end"; any other text does nothing. The events of actions that are not in the game yet are
// added with those actions.
class AoiAnimationEvent : public eng::Component {
  public:
    void AnimationSit(std::string_view text);
    void AnimationBed(std::string_view text);
    void AnimationDokidoki(std::string_view text);
    void AnimDash(std::string_view text);
    // The talk gestures and the gift.
    void OhayouAnimation();
    void FollowMeAnimation();
    void StopAnimation();
    void ByeByeAnimation();
    void AnimKiss(std::string_view text);
    void PresentAnimation(std::string_view text);

    void Awake() override;

  private:
    static void Relay(std::string_view text, void (TPSPlayer::*start)(), void (TPSPlayer::*end)());
};

}  // namespace vornet
