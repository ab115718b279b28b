#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/RawInput.h"

namespace eng::input {

// "win_" on desktop, "android_" on Android, "ios_" on iPhone: the game's pad names start with it.
std::string_view PlatformPrefix();

// A named button: held while any of its keys, pad buttons or mouse buttons is held.
struct ButtonBinding {
    std::vector<int> keys;        // SDL scancodes
    std::vector<int> padButtons;  // SDL_GameControllerButton values
    std::vector<int> mouseButtons;
};

// A named axis in -1..1 (mouse axes are not clamped): keys and pad buttons give whole steps,
// a pad axis passes through its dead zone, the mouse gives motion times sensitivity.
struct AxisBinding {
    std::vector<int> positiveKeys, negativeKeys;
    std::vector<int> positivePadButtons, negativePadButtons;
    int padAxis = -1;  // SDL_GameControllerAxis or -1
    bool invert = false;
    float deadZone = 0.0f;
    enum class Mouse { None, X, Y, Wheel } mouse = Mouse::None;
    int mouseHoldButton = 0;  // mouse motion counts only while this button is held (0: always)
    float sensitivity = 1.0f;
};

// Rescales a stick value so that the dead zone reads 0 and full deflection still reads 1.
float ApplyDeadZone(float value, float deadZone);

// The named buttons and axes of assets/input.json.
class InputMap {
  public:
    // Reads the map; bad entries (unknown key or pad names, wrong types, dead zones outside
    // 0..0.95) are logged and skipped, so one typo never takes the whole map down.
    static InputMap FromJson(const nlohmann::ordered_json& doc);

    const ButtonBinding* button(std::string_view name) const;
    const AxisBinding* axis(std::string_view name) const;
    const std::map<std::string, ButtonBinding, std::less<>>& buttons() const { return buttons_; }
    const std::map<std::string, AxisBinding, std::less<>>& axes() const { return axes_; }

    static bool Held(const ButtonBinding& b, const RawInput& raw);
    static float Value(const AxisBinding& a, const RawInput& raw);

    void SetButton(std::string name, ButtonBinding b) { buttons_[std::move(name)] = std::move(b); }
    void SetAxis(std::string name, AxisBinding a) { axes_[std::move(name)] = std::move(a); }

    // A player's remapping of one control read from the map: `text` is a JSON object with the
    // fields to change, written as in the map (`{"keys": ["J"]}` moves a button to J and keeps
    // its pad button). All or nothing: on any fault the binding stays as it was and the fault
    // is returned.
    std::optional<std::string> Rebind(std::string_view name, std::string_view text);
    // Every control the map read, by name (the ones a setting can remap).
    std::vector<std::string> Names() const;

  private:
    void ReadSection(const nlohmann::ordered_json& section, const std::string& prefix);

    std::map<std::string, ButtonBinding, std::less<>> buttons_;
    std::map<std::string, AxisBinding, std::less<>> axes_;
    // Each control's entry as the map wrote it, the base a remapping changes.
    std::map<std::string, nlohmann::ordered_json, std::less<>> entries_;
};

}  // namespace eng::input
