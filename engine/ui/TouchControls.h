#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Inspector.h"

namespace eng::ui {

// On-screen controls for fingers. Unlike a Button (which clicks on release), these act while a
// finger is down: the UI system gives each finger (and the left mouse button, which stands for
// a finger on desktop) to the control it first touched until it lifts, so two thumbs can steer
// and press at the same time.

// A button that reports press and release.
class HoldButton : public Component {
  public:
    bool interactable = true;
    std::vector<std::function<void()>> onDown, onUp;
    bool held() const { return pointers_ > 0; }
    // A finger came down on it / lifted (the UI system calls these; `tap` calls both).
    void Down();
    void Up();
    int pressCount() const { return presses_; }
    void Inspect(Inspector& in) const override {
        in.Field("held", held());
        in.Field("pressCount", presses_);
    }

  private:
    int pointers_ = 0;
    int presses_ = 0;
};

// A virtual stick: the finger's offset from the centre of its rectangle, as -1..1 on each
// axis (up positive), clamped to the unit circle. `verticalEnabled` off reads 0 on Y.
class Joystick : public Component {
  public:
    bool interactable = true;
    bool verticalEnabled = true;
    float radius = 0.5f;  // of the rectangle's smaller side, where the stick reads full
    std::vector<std::function<void(glm::vec2)>> onMove;
    std::vector<std::function<void()>> onRelease;
    glm::vec2 value() const { return value_; }
    bool held() const { return held_; }
    // `offset` is the finger's position from the centre in canvas units; `reach` the canvas
    // units of full deflection.
    void Drag(glm::vec2 offset, float reach);
    void Release();
    void Inspect(Inspector& in) const override {
        in.Field("value", value_);
        in.Field("held", held_);
        in.Field("verticalEnabled", verticalEnabled);
    }

  private:
    glm::vec2 value_{0.0f};
    bool held_ = false;
};

// An area that turns finger motion into a per-frame turn: canvas units moved since the last
// frame times `sensitivity` (up positive), and a zero when the finger lifts.
class DragArea : public Component {
  public:
    bool interactable = true;
    float sensitivity = 0.01f;
    std::vector<std::function<void(glm::vec2)>> onDrag;
    std::vector<std::function<void()>> onDragEnd;
    void Drag(glm::vec2 canvasDelta);
    void End();
    void Inspect(Inspector& in) const override { in.Field("sensitivity", sensitivity); }
};

// True when the object carries one of the controls above.
bool IsTouchControl(const GameObject& g);

}  // namespace eng::ui
