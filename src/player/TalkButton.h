#pragma once
#include "engine/core/Core.h"

namespace vornet {

// On each button of a conversation menu: its choice number (0..3, the same as A, B, X, Y while
// the menu is open). A click answers the menu with that number through the player's `OnTalk`.
class TalkButton : public eng::Component {
  public:
    int no = 0;

    void OnClick(int choice);
    // The click is hooked up as soon as the button exists (it needs the object's Button), so
    // a tap in the menu's first frame is not lost.
    void Awake() override;
    void Inspect(eng::Inspector& in) const override { in.Field("no", no); }
};

}  // namespace vornet
