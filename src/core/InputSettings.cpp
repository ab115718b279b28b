/*
 * Carries control bindings and the gyroscope switch between the settings store and the running
 * input. Apply brings stored values in; Remap and SetGyroscope change the input and the store
 * together, so a choice holds now and after the next Apply.
 */
#include "src/core/InputSettings.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "src/core/EditCanvas.h"

namespace vornet {

namespace {
std::string Key(std::string_view name) {
    return std::string(InputSettings::kPrefix) + std::string(name);
}
}  // namespace

void InputSettings::Apply(eng::Input& input, eng::store::SettingsStore& settings) {
    for (const std::string& name : input.map().Names()) {
        const auto change = settings.Get(Key(name));
        if (!change) continue;
        if (auto fault = input.Rebind(name, *change))
            eng::log::Warn("input: the setting '{}' is not a binding ({}); {} keeps its default",
                           Key(name), *fault, name);
        else
            eng::log::Info("input: {} remapped to {}", name, *change);
    }
    const auto gyro = settings.Get(kGyroscope);
    // A missing setting, or one other than "on", means off.
    EditCanvas::bGyro = gyro && *gyro == "on";
    input.SetGyroEnabled(EditCanvas::bGyro);
}

std::optional<std::string> InputSettings::Remap(eng::Input& input,
                                                eng::store::SettingsStore& settings,
                                                std::string_view name, std::string_view change) {
    // Tried on the input first, so a refused binding never reaches the store.
    if (auto fault = input.Rebind(name, change)) return fault;
    // A change of nothing but blanks, tabs and braces, such as "{ }", removes the stored setting
    // instead of saving an empty one.
    if (change.find_first_not_of(" \t{}") == std::string_view::npos)
        settings.Remove(Key(name));
    else
        settings.Set(Key(name), change);
    return std::nullopt;
}

void InputSettings::SetGyroscope(eng::Input& input, eng::store::SettingsStore& settings, bool on) {
    EditCanvas::bGyro = on;
    input.SetGyroEnabled(on);
    settings.Set(kGyroscope, on ? "on" : "off");
}

}  // namespace vornet
