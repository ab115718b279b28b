#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng::input {

// Input that scripts and tests drive by name: the same named buttons and axes the devices
// feed. A press lasts exactly one frame; a hold lasts until released; axes keep their value
// until changed.
class ScriptedInput {
  public:
    void Press(std::string_view button) { pendingPress_.emplace(button); }
    void Hold(std::string_view button) { held_.emplace(button); }
    void Release(std::string_view button);
    void SetAxis(std::string_view axis, float value);
    // An axis value for one frame only (a pad direction pressed once).
    void PulseAxis(std::string_view axis, float value) { pendingAxes_[std::string(axis)] = value; }
    void Clear();

    // Called once per frame before anything reads the values: starts the pending presses and
    // ends those of the last frame.
    void BeginFrame();

    bool Held(std::string_view button) const;
    // nullopt-like: false when the script says nothing about the axis.
    bool AxisValue(std::string_view axis, float& value) const;

  private:
    std::set<std::string, std::less<>> held_, pendingPress_, pressedThisFrame_;
    std::map<std::string, float, std::less<>> axes_, pendingAxes_, pulsedAxes_;
};

}  // namespace eng::input
