#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "src/player/PromptFacts.h"

namespace eng::ui {
class Text;
}

namespace vornet {

class TPSPlayer;
class TouchControls;

// The facts the three prompt labels choose from, read off the player: its zone flags, the base
// layer's state and the animator's "bSit", the item in its hands, the pick point and the talk.
// Parts that are not in the town yet (the incinerator, grabbing and loose items) read as
// absent, so their prompts never show.
PromptFacts GatherPromptFacts(const TPSPlayer& player);

// Keeps each prompt label just above its on-screen button (Y, B, X): it follows the touch
// controls' layout as it grows for a dense screen, stays put while the controls are hidden (a
// game pad or the keyboard in use), keeps its text at least `minimumTextMm` tall, and fits its
// dark plate to the text shown. Lives on the canvas "HintCanvas".
class PromptPlacement : public eng::Component {
  public:
    struct Entry {
        eng::Handle<eng::GameObject> label;   // the object carrying the prompt label
        eng::Handle<eng::GameObject> plate;   // its TextObj: the plate shown or hidden
        eng::Handle<eng::ui::Text> text;      // the text on the plate
        eng::Handle<eng::GameObject> button;  // the on-screen button it stands beside
    };
    std::vector<Entry> entries;
    eng::Handle<TouchControls> controls;
    float fontSize = 38.0f;      // reference units at the controls' scale 1
    float minimumTextMm = 2.2f;  // on any screen, controls or none

    // After the touch controls have laid themselves out for this frame's screen.
    void LateUpdate() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    void Place(const Entry& e, glm::vec2 canvas, float font, float scale) const;
};

// Text width in ems for the labels' font: a CJK character is one em, the brackets, letters and
// blanks of "(Y) " about half of one.
float PromptTextEms(std::string_view utf8);

// Makes the canvas "HintCanvas" with the Y, B and X prompt labels (objects "HintText",
// "HintTextB", "HintTextXButton", each carrying the label of that name) beside the touch
// controls' buttons, their facts read from `player`.
void AddPromptsToWorld(eng::Scene& scene, TPSPlayer& player);

}  // namespace vornet
