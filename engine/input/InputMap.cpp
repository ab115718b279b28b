#include "engine/input/InputMap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng::input {

using Json = nlohmann::ordered_json;

std::string_view PlatformPrefix() {
#if defined(__ANDROID__)
    return "android_";
#elif defined(__APPLE__) && defined(VORNET_IOS)
    return "ios_";
#else
    return "win_";
#endif
}

float ApplyDeadZone(float value, float deadZone) {
    if (!std::isfinite(value)) return 0.0f;
    const float mag = std::fabs(value);
    if (mag <= deadZone) return 0.0f;
    const float scaled = std::min(1.0f, (mag - deadZone) / (1.0f - deadZone));
    return value < 0 ? -scaled : scaled;
}

namespace {

// Reads a list of names (or one name) through `lookup`; unknown names are logged and skipped.
template <class Lookup>
std::vector<int> Names(const Json& entry, const char* field, const std::string& owner,
                       Lookup lookup) {
    std::vector<int> out;
    if (!entry.contains(field)) return out;
    Json list = entry[field];
    if (list.is_string()) list = Json::array({list});
    if (!list.is_array()) {
        log::Warn("input map: '{}.{}' must be a name or a list of names", owner, field);
        return out;
    }
    for (const Json& n : list) {
        const int v = n.is_string() ? lookup(n.get<std::string>()) : -1;
        if (v < 0)
            log::Warn("input map: '{}.{}' has an unknown name {}", owner, field, n.dump());
        else
            out.push_back(v);
    }
    return out;
}

int KeyCode(const std::string& name) {
    const SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
    return s == SDL_SCANCODE_UNKNOWN ? -1 : int(s);
}
int PadButton(const std::string& name) {
    return int(SDL_GameControllerGetButtonFromString(name.c_str()));  // -1 when unknown
}
int MouseButton(const std::string& name) {
    if (name == "left") return SDL_BUTTON_LEFT;
    if (name == "middle") return SDL_BUTTON_MIDDLE;
    if (name == "right") return SDL_BUTTON_RIGHT;
    return -1;
}

void ReadButton(InputMap& map, const std::string& name, const Json& e) {
    if (!e.is_object()) {
        log::Warn("input map: button '{}' must be an object", name);
        return;
    }
    ButtonBinding b;
    b.keys = Names(e, "keys", name, KeyCode);
    b.padButtons = Names(e, "pad", name, PadButton);
    b.mouseButtons = Names(e, "mouse", name, MouseButton);
    map.SetButton(name, std::move(b));
}

void ReadAxis(InputMap& map, const std::string& name, const Json& e) {
    if (!e.is_object()) {
        log::Warn("input map: axis '{}' must be an object", name);
        return;
    }
    AxisBinding a;
    a.positiveKeys = Names(e, "positiveKeys", name, KeyCode);
    a.negativeKeys = Names(e, "negativeKeys", name, KeyCode);
    a.positivePadButtons = Names(e, "positivePad", name, PadButton);
    a.negativePadButtons = Names(e, "negativePad", name, PadButton);
    if (e.contains("padAxis")) {
        const Json& p = e["padAxis"];
        a.padAxis = p.is_string()
                        ? int(SDL_GameControllerGetAxisFromString(p.get<std::string>().c_str()))
                        : -1;
        if (a.padAxis < 0)
            log::Warn("input map: axis '{}' has an unknown padAxis {}", name, p.dump());
    }
    a.invert = e.value("invert", false);
    const Json dz = e.value("deadZone", Json(0.0));
    if (dz.is_number() && dz.get<double>() >= 0 && dz.get<double>() <= 0.95)
        a.deadZone = dz.get<float>();
    else
        log::Warn("input map: axis '{}' dead zone {} is not in 0..0.95; using 0", name, dz.dump());
    const std::string mouse = e.value("mouse", std::string());
    if (mouse == "x")
        a.mouse = AxisBinding::Mouse::X;
    else if (mouse == "y")
        a.mouse = AxisBinding::Mouse::Y;
    else if (mouse == "wheel")
        a.mouse = AxisBinding::Mouse::Wheel;
    else if (!mouse.empty())
        log::Warn("input map: axis '{}' has an unknown mouse '{}'", name, mouse);
    if (e.contains("mouseHold")) {
        auto held = Names(e, "mouseHold", name, MouseButton);
        a.mouseHoldButton = held.empty() ? 0 : held.front();
    }
    const Json s = e.value("sensitivity", Json(1.0));
    if (s.is_number() && std::isfinite(s.get<double>()))
        a.sensitivity = s.get<float>();
    else
        log::Warn("input map: axis '{}' sensitivity is not a number", name);
    map.SetAxis(name, std::move(a));
}

void ReadSection(InputMap& map, const Json& section, const std::string& prefix) {
    if (!section.is_object()) return;
    if (section.contains("buttons") && section["buttons"].is_object())
        for (auto& [n, e] : section["buttons"].items())
            ReadButton(map, prefix + n, e);
    if (section.contains("axes") && section["axes"].is_object())
        for (auto& [n, e] : section["axes"].items())
            ReadAxis(map, prefix + n, e);
}

bool AnyPadButton(const std::vector<int>& buttons, const RawInput& raw) {
    for (const PadState& p : raw.pads)
        for (int b : buttons)
            if (b >= 0 && b < int(p.buttons.size()) && p.buttons[std::size_t(b)]) return true;
    return false;
}
bool AnyKey(const std::vector<int>& keys, const RawInput& raw) {
    return std::any_of(keys.begin(), keys.end(), [&](int k) { return raw.Key(k); });
}

}  // namespace

InputMap InputMap::FromJson(const Json& doc) {
    InputMap map;
    if (!doc.is_object()) {
        log::Warn("input map: the document must be an object; no named input");
        return map;
    }
    ReadSection(map, doc, "");
    // Pad names the game polls carry the platform prefix ("win_A"); they are written once in
    // the map and registered under this platform's prefix.
    if (doc.contains("prefixed")) ReadSection(map, doc["prefixed"], std::string(PlatformPrefix()));
    return map;
}

const ButtonBinding* InputMap::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}
const AxisBinding* InputMap::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

bool InputMap::Held(const ButtonBinding& b, const RawInput& raw) {
    if (AnyKey(b.keys, raw) || AnyPadButton(b.padButtons, raw)) return true;
    for (int m : b.mouseButtons)
        if (m >= 0 && m < int(raw.mouseButtons.size()) && raw.mouseButtons[std::size_t(m)])
            return true;
    return false;
}

float InputMap::Value(const AxisBinding& a, const RawInput& raw) {
    // The strongest source wins, so a resting stick never cancels a held key.
    float best = 0.0f;
    auto offer = [&best](float v) {
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    offer(float(AnyKey(a.positiveKeys, raw)) - float(AnyKey(a.negativeKeys, raw)));
    offer(float(AnyPadButton(a.positivePadButtons, raw)) -
          float(AnyPadButton(a.negativePadButtons, raw)));
    if (a.padAxis >= 0)
        for (const PadState& p : raw.pads)
            if (a.padAxis < int(p.axes.size()))
                offer(ApplyDeadZone(p.axes[std::size_t(a.padAxis)], a.deadZone) *
                      (a.invert ? -1.0f : 1.0f));
    best = std::clamp(best, -1.0f, 1.0f);
    if (a.mouse != AxisBinding::Mouse::None) {
        const bool gate =
            a.mouseHoldButton == 0 || (a.mouseHoldButton < int(raw.mouseButtons.size()) &&
                                       raw.mouseButtons[std::size_t(a.mouseHoldButton)]);
        float m = 0.0f;
        if (a.mouse == AxisBinding::Mouse::X) m = raw.mouseDelta.x;
        if (a.mouse == AxisBinding::Mouse::Y) m = -raw.mouseDelta.y;  // up is positive
        if (a.mouse == AxisBinding::Mouse::Wheel) m = raw.wheel;
        if (gate) offer(m * a.sensitivity * (a.invert ? -1.0f : 1.0f));
    }
    return best;
}

}  // namespace eng::input
