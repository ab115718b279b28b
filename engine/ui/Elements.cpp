/*
 * Updates an element's own state before calling its listeners, so a listener that reads the
 * element sees the new value.
 */
#include "engine/ui/Elements.h"

#include "engine/core/GameObject.h"

namespace eng::ui {

void Button::Click() {
    ++clicks_;
    if (clickSound) clickSound();
    // A listener may add listeners (or destroy this button's object, which is deferred).
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

void Toggle::SetIsOn(bool on, bool notify) {
    // Runs before the early return, so setting an unchanged value still brings the graphic in
    // line.
    if (GameObject* g = graphic.get()) g->SetActive(on);
    if (on == on_) return;
    on_ = on;
    if (!notify) return;
    auto listeners = onValueChanged;
    for (auto& fn : listeners)
        if (fn) fn(on_);
}

void InputField::SetText(const std::string& t) {
    std::string cut = t;
    if (characterLimit > 0) {
        int chars = 0;
        std::size_t i = 0;
        for (; i < cut.size(); ++i) {
            // Counts only bytes that start a UTF-8 character. With limit 2, "aéb" stops at b and
            // keeps 3 bytes.
            if ((static_cast<unsigned char>(cut[i]) & 0xC0) != 0x80 && chars++ == characterLimit) break;
        }
        cut.resize(i);
    }
    if (cut == text_) return;
    text_ = std::move(cut);
    for (auto& fn : onValueChanged)
        if (fn) fn(text_);
}

void InputField::EndEdit() {
    focused = false;
    for (auto& fn : onEndEdit)
        if (fn) fn(text_);
}

}  // namespace eng::ui
