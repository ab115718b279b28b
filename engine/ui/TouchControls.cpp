/*
 * Turns finger events into callbacks for hold buttons, sticks and drag areas, updating held state
 * and stick value before listeners run.
 */
#include "engine/ui/TouchControls.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"

namespace eng::ui {

void HoldButton::Down() {
    if (pointers_++ > 0) return;  // a second finger on a held button is no new press
    ++presses_;
    for (auto& fn : onDown)
        fn();
}

void HoldButton::Up() {
    // With two fingers down, the first lift returns here and the second fires onUp. A stray Up is
    // ignored, so the count stays at zero or above.
    if (pointers_ == 0 || --pointers_ > 0) return;
    for (auto& fn : onUp)
        fn();
}

void Joystick::Drag(glm::vec2 offset, float reach) {
    held_ = true;
    glm::vec2 v = reach > 0.0f ? offset / reach : glm::vec2(0.0f);
    // Done before the clamp, so a sideways (3, 4) reads (1, 0) and not (0.6, 0).
    if (!verticalEnabled) v.y = 0.0f;
    if (const float len = glm::length(v); len > 1.0f) v /= len;
    value_ = v;
    for (auto& fn : onMove)
        fn(value_);
}

void Joystick::Release() {
    if (!held_) return;
    held_ = false;
    value_ = glm::vec2(0.0f);
    for (auto& fn : onRelease)
        fn();
}

void DragArea::Drag(glm::vec2 canvasDelta) {
    const glm::vec2 v = canvasDelta * sensitivity;
    for (auto& fn : onDrag)
        fn(v);
}

void DragArea::End() {
    for (auto& fn : onDragEnd)
        fn();
}

bool IsTouchControl(const GameObject& g) {
    return g.GetComponent<HoldButton>() || g.GetComponent<Joystick>() || g.GetComponent<DragArea>();
}

}  // namespace eng::ui
