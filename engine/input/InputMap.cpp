/*
 * Turns the JSON input map into named button and axis bindings, then evaluates a binding against a
 * snapshot of the devices. FromJson runs ReadSection over the document, which parses each entry
 * through ReadButton or ReadAxis, stores the binding and keeps the raw JSON beside it. Rebind
 * merges a change into that raw JSON and parses it again with the same readers. The readers only
 * collect faults: loading logs them and keeps the valid parts, while rebinding refuses the whole
 * change. Held and Value are static and read nothing but their arguments.
 */
#include "engine/input/InputMap.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"

namespace eng::input {

using Json = nlohmann::ordered_json;

std::string_view PlatformPrefix() {
#if defined(__ANDROID__)
    return "android_";
#elif defined(__APPLE__) && defined(VORNET_IOS)
    return "ios_";
#else
    // Every build that is neither Android nor iOS lands here, an Apple build without VORNET_IOS
    // included.
    return "win_";
#endif
}

// The range left outside the dead zone is stretched back to 0..1 and the sign put back at the end.
// With a dead zone of 0.2, a value of -0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and returns -0.5. NaN and
// infinity read as 0, so they can't spread into axis values.
float ApplyDeadZone(float value, float deadZone) {
    if (!std::isfinite(value)) return 0.0f;
    const float mag = std::fabs(value);
    if (mag <= deadZone) return 0.0f;
    const float scaled = std::min(1.0f, (mag - deadZone) / (1.0f - deadZone));
    return value < 0 ? -scaled : scaled;
}

namespace {

// What was wrong with an entry, one text per fault; the entry keeps what was right.
using Problems = std::vector<std::string>;

// Reads a list of names (or one name) through `lookup`; unknown names are noted and skipped.
template <class Lookup>
std::vector<int> Names(const Json& entry, const char* field, const std::string& owner,
                       Lookup lookup, Problems& problems) {
    std::vector<int> out;
    if (!entry.contains(field)) return out;
    // Taken as a copy because a single name is wrapped into a one-element array here, so "J" and
    // ["J"] go through the same loop.
    Json list = entry[field];
    if (list.is_string()) list = Json::array({list});
    if (!list.is_array()) {
        problems.push_back(fmt::format("'{}.{}' must be a name or a list of names", owner, field));
        return out;
    }
    for (const Json& n : list) {
        // An element that isn't a string gets the same -1 as an unknown name, so both are reported
        // and the loop goes on with the rest.
        const int v = n.is_string() ? lookup(n.get<std::string>()) : -1;
        if (v < 0)
            problems.push_back(
                fmt::format("'{}.{}' has an unknown name {}", owner, field, n.dump()));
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

// Returns nullopt only when the entry isn't an object. A bad name inside it still yields a binding
// with the good names, and the caller decides from `problems` whether that is acceptable.
std::optional<ButtonBinding> ReadButton(const std::string& name, const Json& e,
                                        Problems& problems) {
    if (!e.is_object()) {
        problems.push_back(fmt::format("button '{}' must be an object", name));
        return std::nullopt;
    }
    ButtonBinding b;
    b.keys = Names(e, "keys", name, KeyCode, problems);
    b.padButtons = Names(e, "pad", name, PadButton, problems);
    b.mouseButtons = Names(e, "mouse", name, MouseButton, problems);
    return b;
}

std::optional<AxisBinding> ReadAxis(const std::string& name, const Json& e, Problems& problems) {
    if (!e.is_object()) {
        problems.push_back(fmt::format("axis '{}' must be an object", name));
        return std::nullopt;
    }
    AxisBinding a;
    a.positiveKeys = Names(e, "positiveKeys", name, KeyCode, problems);
    a.negativeKeys = Names(e, "negativeKeys", name, KeyCode, problems);
    a.positivePadButtons = Names(e, "positivePad", name, PadButton, problems);
    a.negativePadButtons = Names(e, "negativePad", name, PadButton, problems);
    if (e.contains("padAxis")) {
        const Json& p = e["padAxis"];
        a.padAxis = p.is_string()
                        ? int(SDL_GameControllerGetAxisFromString(p.get<std::string>().c_str()))
                        : -1;
        if (a.padAxis < 0)
            problems.push_back(fmt::format("axis '{}' has an unknown padAxis {}", name, p.dump()));
    }
    // The default is passed as Json so that value() hands back whatever type the map holds. Asking
    // for a bool directly would throw on a wrong type instead of reaching the fault below.
    const Json invert = e.value("invert", Json(false));
    if (invert.is_boolean())
        a.invert = invert.get<bool>();
    else
        problems.push_back(fmt::format("axis '{}' invert must be true or false", name));
    // The 0.95 limit keeps the divisor 1 - deadZone in ApplyDeadZone at 0.05 or more.
    const Json dz = e.value("deadZone", Json(0.0));
    if (dz.is_number() && dz.get<double>() >= 0 && dz.get<double>() <= 0.95)
        a.deadZone = dz.get<float>();
    else
        problems.push_back(
            fmt::format("axis '{}' dead zone {} is not in 0..0.95; using 0", name, dz.dump()));
    // A value of another type becomes "?", which matches none of the names below and so is
    // reported as unknown.
    const Json mouseJson = e.value("mouse", Json(""));
    const std::string mouse = mouseJson.is_string() ? mouseJson.get<std::string>() : "?";
    if (mouse == "x")
        a.mouse = AxisBinding::Mouse::X;
    else if (mouse == "y")
        a.mouse = AxisBinding::Mouse::Y;
    else if (mouse == "wheel")
        a.mouse = AxisBinding::Mouse::Wheel;
    else if (!mouse.empty())
        problems.push_back(
            fmt::format("axis '{}' has an unknown mouse {}", name, mouseJson.dump()));
    if (e.contains("mouseHold")) {
        // The field accepts a list like the others, but only the first recognised button is kept.
        auto held = Names(e, "mouseHold", name, MouseButton, problems);
        a.mouseHoldButton = held.empty() ? 0 : held.front();
    }
    const Json s = e.value("sensitivity", Json(1.0));
    if (s.is_number() && std::isfinite(s.get<double>()))
        a.sensitivity = s.get<float>();
    else
        problems.push_back(fmt::format("axis '{}' sensitivity is not a number", name));
    return a;
}

void LogProblems(const Problems& problems) {
    for (const std::string& p : problems)
        log::Warn("input map: {}", p);
}

// All connected pads count alike, so a button held on any of them is enough.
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

// Parses one block of buttons and axes, storing each binding and its raw entry under the prefixed
// full name. A name read again replaces the earlier one, so the "prefixed" block, read last, wins
// over a plain entry that already spells out the prefix.
void InputMap::ReadSection(const Json& section, const std::string& prefix) {
    if (!section.is_object()) return;
    if (section.contains("buttons") && section["buttons"].is_object())
        for (auto& [n, e] : section["buttons"].items()) {
            Problems problems;
            if (auto b = ReadButton(prefix + n, e, problems)) {
                SetButton(prefix + n, std::move(*b));
                entries_[prefix + n] = e;
            }
            LogProblems(problems);
        }
    if (section.contains("axes") && section["axes"].is_object())
        for (auto& [n, e] : section["axes"].items()) {
            Problems problems;
            if (auto a = ReadAxis(prefix + n, e, problems)) {
                SetAxis(prefix + n, std::move(*a));
                entries_[prefix + n] = e;
            }
            LogProblems(problems);
        }
}

InputMap InputMap::FromJson(const Json& doc) {
    InputMap map;
    if (!doc.is_object()) {
        log::Warn("input map: the document must be an object; no named input");
        return map;
    }
    map.ReadSection(doc, "");
    // Pad names the game polls carry the platform prefix ("win_A"); they are written once in
    // the map and registered under this platform's prefix.
    if (doc.contains("prefixed")) map.ReadSection(doc["prefixed"], std::string(PlatformPrefix()));
    return map;
}

// Works only for controls that came from the map, since SetButton and SetAxis leave no raw entry
// to merge into.
std::optional<std::string> InputMap::Rebind(std::string_view name, std::string_view text) {
    auto entry = entries_.find(name);
    if (entry == entries_.end()) return fmt::format("no control named '{}'", name);
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    const Json change = Json::parse(text, nullptr, false);
    if (change.is_discarded() || !change.is_object()) return std::string("not a JSON object");
    // Fields the change names replace the defaults' own; the others stay as they are.
    Json merged = entry->second;
    for (auto& [field, value] : change.items())
        merged[field] = value;
    Problems problems;
    const std::string n(name);
    if (buttons_.contains(name)) {
        auto b = ReadButton(n, merged, problems);
        // Unlike loading, a single fault refuses the change. The binding is assigned only after
        // this check, which is what makes the call all or nothing.
        if (!b || !problems.empty()) return problems.empty() ? "unreadable" : problems.front();
        buttons_[n] = std::move(*b);
    } else {
        auto a = ReadAxis(n, merged, problems);
        if (!a || !problems.empty()) return problems.empty() ? "unreadable" : problems.front();
        axes_[n] = std::move(*a);
    }
    return std::nullopt;
}

std::vector<std::string> InputMap::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, e] : entries_)
        out.push_back(n);
    return out;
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

// Each source offers a signed value and the one with the largest magnitude is kept; on a tie the
// earlier offer stays. A held positive key gives 1 and beats a stick at -0.3, and it also beats a
// stick at -1 because keys are offered first.
float InputMap::Value(const AxisBinding& a, const RawInput& raw) {
    // The strongest source wins, so a resting stick never cancels a held key.
    float best = 0.0f;
    auto offer = [&best](float v) {
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    // Opposite keys held together give 1 - 1 = 0, which leaves the axis to the other sources.
    // Inversion applies to the pad axis and the mouse, not to keys or pad buttons.
    offer(float(AnyKey(a.positiveKeys, raw)) - float(AnyKey(a.negativeKeys, raw)));
    offer(float(AnyPadButton(a.positivePadButtons, raw)) -
          float(AnyPadButton(a.negativePadButtons, raw)));
    if (a.padAxis >= 0)
        for (const PadState& p : raw.pads)
            if (a.padAxis < int(p.axes.size()))
                offer(ApplyDeadZone(p.axes[std::size_t(a.padAxis)], a.deadZone) *
                      (a.invert ? -1.0f : 1.0f));
    // Clamping has to come before the mouse is offered, because mouse motion may exceed 1: 30
    // pixels at sensitivity 0.1 must give 3, not 1.
    best = std::clamp(best, -1.0f, 1.0f);
    if (a.mouse != AxisBinding::Mouse::None) {
        const bool gate =
            a.mouseHoldButton == 0 || (a.mouseHoldButton < int(raw.mouseButtons.size()) &&
                                       raw.mouseButtons[std::size_t(a.mouseHoldButton)]);
        float m = 0.0f;
        if (a.mouse == AxisBinding::Mouse::X) m = raw.mouseDelta.x;
        // Window coordinates grow downwards, hence the minus.
        if (a.mouse == AxisBinding::Mouse::Y) m = -raw.mouseDelta.y;  // up is positive
        if (a.mouse == AxisBinding::Mouse::Wheel) m = raw.wheel;
        if (gate) offer(m * a.sensitivity * (a.invert ? -1.0f : 1.0f));
    }
    return best;
}

}  // namespace eng::input
