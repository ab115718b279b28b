/*
 * Keeps scripted buttons and axes in two stages, so a press made at any moment between frames is
 * seen for one whole frame. Press and PulseAxis fill pending sets, BeginFrame moves these into the
 * current frame's sets, and Held and AxisValue read the current sets together with the lasting
 * holds and axis values.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>

namespace eng::input {

void ScriptedInput::Release(std::string_view button) {
    if (auto it = held_.find(button); it != held_.end()) held_.erase(it);
    if (auto it = pendingPress_.find(button); it != pendingPress_.end()) pendingPress_.erase(it);
}

void ScriptedInput::SetAxis(std::string_view axis, float value) {
    if (!std::isfinite(value)) value = 0.0f;
    axes_[std::string(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void ScriptedInput::Clear() {
    held_.clear();
    pendingPress_.clear();
    pressedThisFrame_.clear();
    axes_.clear();
    pendingAxes_.clear();
    pulsedAxes_.clear();
}

void ScriptedInput::BeginFrame() {
    // A moved-from container has unspecified contents, so the explicit clear guarantees that no
    // press repeats next frame.
    pressedThisFrame_ = std::move(pendingPress_);
    pendingPress_.clear();
    pulsedAxes_ = std::move(pendingAxes_);
    pendingAxes_.clear();
}

bool ScriptedInput::Held(std::string_view button) const {
    return held_.contains(button) || pressedThisFrame_.contains(button);
}

bool ScriptedInput::AxisValue(std::string_view axis, float& value) const {
    if (auto it = pulsedAxes_.find(axis); it != pulsedAxes_.end()) {
        value = std::clamp(it->second, -1.0f, 1.0f);
        return true;
    }
    // A lasting value of 0 counts as the script saying nothing, whereas a pulse of 0 is still
    // reported.
    if (auto it = axes_.find(axis); it != axes_.end() && it->second != 0.0f) {
        value = it->second;
        return true;
    }
    return false;
}

}  // namespace eng::input
