#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Inspector.h"
#include "engine/core/Object.h"
#include "engine/ui/Layout.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace vornet {

class PadPlayer;

// The on-screen controls of a phone in landscape: the left joystick "JoyStickL", the camera
// drag area "CameraDrag" (the right part of the screen), and the buttons "Button_A", "_B",
// "_X", "_Y", "_R", "_L", "_Item" and "_Share". They write the shared `Pad` record and call
// the player's operations, as the game pad does. Lives on the canvas object "TouchControls".
//
// Every control keeps at least `minimumMillimetres` on screen at the display's density (the
// layout is recomputed when the screen or density changes), so thumbs hit them on any phone;
// on desktop the left mouse button acts as a finger. Where there is no player to steer (the
// street walker's view of the town) the controls are not drawn and take no touches.
//
// A new control is one more entry of the button table in BuildTouchControls (its name, caption,
// place and the calls on press and release) and shows up in `slots` and `rects` by itself.
class TouchControls : public eng::Component {
  public:
    // The player whose operations the buttons call; none (or one that is gone) hides them.
    std::function<PadPlayer*()> player;
    float minimumMillimetres = 9.0f;

    // Off while riding: the joystick's vertical axis is not used.
    void SetJoystickVertical(bool on);
    // Whether the controls are wanted on screen (a game pad in use hides them); they show only
    // while there is also a player.
    void SetShown(bool on) { shown_ = on; }
    bool shown() const { return shown_; }
    // Drawn and touchable this frame.
    bool visible() const;

    void Update() override;
    void Inspect(eng::Inspector& in) const override;

    // One entry per control: its object and its size and place in reference units at scale 1.
    struct Slot {
        eng::Handle<eng::GameObject> object;
        glm::vec2 anchor{0.0f};
        glm::vec2 position{0.0f};
        float size = 0.0f;
    };
    std::vector<Slot> slots;
    eng::Handle<eng::GameObject> knob;
    // Applies the layout for a screen and density; Update calls it when either changes.
    void Layout(glm::vec2 screenPixels, float pixelsPerMm);
    float layoutScale() const { return scale_; }

  private:
    // A slot's rectangle in canvas units of a canvas `canvas` big, at the current scale.
    eng::ui::Rect SlotRect(const Slot& s, glm::vec2 canvas, glm::vec2 shift) const;
    glm::vec2 TopRowShift(glm::vec2 canvas) const;

    glm::vec2 laidOutFor_{0.0f};
    float laidOutDensity_ = 0.0f;
    float scale_ = 1.0f;
    bool shown_ = true;
};

// Builds the controls in `scene` (a canvas above the HUD) and returns the canvas object.
eng::GameObject& BuildTouchControls(eng::Scene& scene, std::function<PadPlayer*()> player);

}  // namespace vornet
