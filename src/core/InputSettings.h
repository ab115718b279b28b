#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Input;
namespace store {
class SettingsStore;
}
}  // namespace eng

namespace vornet {

// The player's input settings, kept in the settings store so they survive a restart:
// a remapped control under "input." followed by the control's name ("input.win_A" holding
// `{"keys": ["J"]}`: the fields of assets/input.json to change), and the gyroscope's look-around
// switch under "input.gyroscope" ("on" or "off"). RegisterCore applies them once the stores
// are open; a stored entry that is not a binding leaves that control at its default, with one
// log line.
struct InputSettings {
    static constexpr std::string_view kPrefix = "input.";
    static constexpr std::string_view kGyroscope = "input.gyroscope";

    // Every stored remapping and the gyroscope switch, applied to `input`.
    static void Apply(eng::Input& input, eng::store::SettingsStore& settings);
    // Remaps one control now and keeps it; the fault (nothing changed, nothing kept) if it is
    // not a binding. An empty change (`{}`) puts the control back to its default.
    static std::optional<std::string> Remap(eng::Input& input, eng::store::SettingsStore& settings,
                                            std::string_view name, std::string_view change);
    // The gyroscope turns the follow camera while on (where the device has one); kept.
    static void SetGyroscope(eng::Input& input, eng::store::SettingsStore& settings, bool on);
};

}  // namespace vornet
