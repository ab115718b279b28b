/*
 * Turns raw device state and scripted input into the named buttons and axes that game code asks
 * for. BeginFrame has to run once per frame before the queries: it keeps the last snapshot in
 * prev_, copies raw_ into frame_, and evaluates the map on the result. Queries read these stored
 * values, and the Down and Up forms compare them with the previous frame's.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace eng {

bool Input::LoadMap(std::string_view resourcePath) {
    auto doc = Resources::Load(resourcePath);
    // When the file is missing, the map already in use stays in place.
    if (!doc) {
        log::Warn("input map '{}' is missing; only scripted input has names", resourcePath);
        return false;
    }
    map_ = input::InputMap::FromJson(*doc);
    return true;
}

void Input::BeginFrame(float) {
    // The old snapshot must be saved before the copy replaces it, as ApplyQueuedPresses compares
    // against prev_.
    prev_ = std::move(frame_);
    frame_ = raw_;
    ApplyQueuedPresses();
    // Motion and wheel are per frame; touches that ended are reported once, then dropped; a
    // touch lifted in the frame it began ends next frame.
    raw_.mouseDelta = {0, 0};
    raw_.wheel = 0;
    std::erase_if(raw_.touches,
                  [](const input::Touch& t) { return t.phase == input::Touch::Phase::Ended; });
    for (auto& t : raw_.touches) {
        // frame_ already has its copy of the touches, so this only prepares raw_ for the next
        // frame.
        t.phase = t.endQueued ? input::Touch::Phase::Ended : input::Touch::Phase::Stationary;
        t.endQueued = false;
        t.delta = {0, 0};
    }
    scripted_.BeginFrame();

    prevButtons_ = std::move(buttons_);
    // A moved-from map has unspecified contents, so it is cleared before refilling.
    buttons_.clear();
    for (const auto& [name, b] : map_.buttons())
        buttons_[name] = input::InputMap::Held(b, frame_) || scripted_.Held(name);
    axes_.clear();
    for (const auto& [name, a] : map_.axes()) {
        float v = input::InputMap::Value(a, frame_);
        float s = 0.0f;
        // A scripted value replaces the device value, even when it is 0, whereas a button is held
        // if either source holds it.
        if (scripted_.AxisValue(name, s)) v = s;
        axes_[name] = v;
    }
}

void Input::ApplyQueuedPresses() {
    for (std::size_t i = 0; i < frame_.keys.size(); ++i)
        frame_.keys[i] = raw_.keyPresses.Shown(i, raw_.keys[i], prev_.keys[i]);
    for (std::size_t i = 0; i < frame_.mouseButtons.size(); ++i)
        frame_.mouseButtons[i] =
            raw_.mousePresses.Shown(i, raw_.mouseButtons[i], prev_.mouseButtons[i]);
    for (std::size_t p = 0; p < frame_.pads.size(); ++p) {
        input::PadState& pad = raw_.pads[p];
        const input::PadState* before = nullptr;
        // Pads are matched by instanceId, not by position, so a change in the list cannot mix up
        // two pads. One with no match counts as having had no button down.
        for (const auto& q : prev_.pads)
            if (q.instanceId == pad.instanceId) before = &q;
        for (std::size_t i = 0; i < pad.buttons.size(); ++i)
            frame_.pads[p].buttons[i] =
                pad.presses.Shown(i, pad.buttons[i], before && before->buttons[i]);
    }
    frame_.keyPresses = {};
    frame_.mousePresses = {};
    for (auto& pad : frame_.pads)
        pad.presses = {};
}

void Input::WarnUnknown(std::string_view name) const {
    // emplace reports an insertion only the first time, so an unknown name is logged once and not
    // on every query.
    if (warned_.emplace(std::string(name), true).second)
        log::Warn("input: no button or axis named '{}' in the input map", name);
}

bool Input::Held(std::string_view name,
                 const std::map<std::string, bool, std::less<>>& state) const {
    auto it = state.find(name);
    return it != state.end() && it->second;
}

bool Input::GetButton(std::string_view name) const {
    if (!map_.button(name)) {
        WarnUnknown(name);
        return false;
    }
    return Held(name, buttons_);
}
bool Input::GetButtonDown(std::string_view name) const {
    return GetButton(name) && !Held(name, prevButtons_);
}
bool Input::GetButtonUp(std::string_view name) const {
    if (!map_.button(name)) {
        WarnUnknown(name);
        return false;
    }
    return !Held(name, buttons_) && Held(name, prevButtons_);
}
float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it != axes_.end()) return it->second;
    // A known axis with no stored value, as before the first BeginFrame, gives 0 without a
    // warning.
    if (!map_.axis(name)) WarnUnknown(name);
    return 0.0f;
}

bool Input::GetMouseButton(int b) const {
    return b >= 0 && b < int(frame_.mouseButtons.size()) && frame_.mouseButtons[std::size_t(b)];
}
bool Input::GetMouseButtonDown(int b) const {
    // GetMouseButton has already rejected an index out of range by the time prev_ is read.
    return GetMouseButton(b) && !prev_.mouseButtons[std::size_t(b)];
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < int(frame_.mouseButtons.size()) && !frame_.mouseButtons[std::size_t(b)] &&
           prev_.mouseButtons[std::size_t(b)];
}

std::vector<std::string> Input::ConnectedPadNames() const {
    std::vector<std::string> out;
    for (const auto& p : frame_.pads)
        out.push_back(p.name);
    return out;
}

}  // namespace eng
