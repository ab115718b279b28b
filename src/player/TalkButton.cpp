/*
 * Passes a button's choice to the current player. The listener reads `no` and looks up button and
 * player only at the click, so if either is gone nothing happens.
 */
#include "src/player/TalkButton.h"

#include "engine/ui/Elements.h"
#include "src/core/VariableMgr.h"
#include "src/player/TPSPlayer.h"

namespace vornet {

void TalkButton::OnClick(int choice) {
    if (auto* p = dynamic_cast<TPSPlayer*>(VariableMgr::PlayerScript.get())) p->OnTalk(choice);
}

void TalkButton::Awake() {
    auto* button = GetComponent<eng::ui::Button>();
    if (!button) button = gameObject().AddComponent<eng::ui::Button>();
    eng::Handle<TalkButton> self(this);
    button->AddListener([self] {
        if (TalkButton* b = self.get()) b->OnClick(b->no);
    });
}

}  // namespace vornet
