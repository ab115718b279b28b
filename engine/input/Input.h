#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/InputMap.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInput.h"

namespace eng {

// Named buttons and axes over every device, plus the raw devices for what has no name
// (touches, the cursor). Engine-wide: `engine.AddSystem<Input>()`. The SDL backend writes
// `raw()` between frames; headless runs only get the scripted source.
class Input : public FrameSystem {
  public:
    Input() = default;
    explicit Input(input::InputMap map) : map_(std::move(map)) {}

    void SetMap(input::InputMap map) { map_ = std::move(map); }
    const input::InputMap& map() const { return map_; }
    // A player's remapping of one control (InputMap::Rebind); the fault, if any, is returned.
    std::optional<std::string> Rebind(std::string_view name, std::string_view change) {
        return map_.Rebind(name, change);
    }
    // Loads assets/input.json (resource path "input"); false when it is missing or broken.
    bool LoadMap(std::string_view resourcePath = "input");

    void BeginFrame(float unscaledDt) override;

    // Unknown names read as released / 0 and are logged once each.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;

    // Raw devices as seen at the start of this frame.
    const input::RawInput& frame() const { return frame_; }
    bool GetKey(int scancode) const { return frame_.Key(scancode); }
    bool GetKeyDown(int scancode) const { return frame_.Key(scancode) && !prev_.Key(scancode); }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return frame_.mousePosition; }
    const std::vector<input::Touch>& touches() const { return frame_.touches; }
    std::vector<std::string> ConnectedPadNames() const;
    bool backKey() const { return frame_.backKey; }
    glm::vec3 gyroRate() const { return gyroEnabled_ ? frame_.gyroRate : glm::vec3(0.0f); }

    // Wishes the backend applies to the device (headless runs just keep them).
    void SetCursorLocked(bool on) { cursorLocked_ = on; }
    bool cursorLocked() const { return cursorLocked_; }
    void SetCursorVisible(bool on) { cursorVisible_ = on; }
    bool cursorVisible() const { return cursorVisible_; }
    void SetGyroEnabled(bool on) { gyroEnabled_ = on; }
    bool gyroEnabled() const { return gyroEnabled_; }

    // Files dropped on the window since the last call (paths on disk, in the order dropped),
    // for tools that open what a user drags in; the backend adds them, the reader takes them.
    void DropFile(std::string path) { dropped_.push_back(std::move(path)); }
    std::vector<std::string> TakeDroppedFiles() { return std::exchange(dropped_, {}); }

    // Device state between frames, written by the backend (or tests).
    input::RawInput& raw() { return raw_; }
    input::ScriptedInput& scripted() { return scripted_; }

  private:
    bool Held(std::string_view name, const std::map<std::string, bool, std::less<>>& state) const;
    void WarnUnknown(std::string_view name) const;
    void ApplyQueuedPresses();

    input::InputMap map_;
    input::RawInput raw_, frame_, prev_;
    input::ScriptedInput scripted_;
    std::map<std::string, bool, std::less<>> buttons_, prevButtons_;
    std::map<std::string, float, std::less<>> axes_;
    mutable std::map<std::string, bool, std::less<>> warned_;
    bool cursorLocked_ = false, cursorVisible_ = true, gyroEnabled_ = false;
    std::vector<std::string> dropped_;
};

}  // namespace eng
