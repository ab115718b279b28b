// Console commands that drive the game's controls through the scripted input source:
// `press`, `hold`, `release`, `stick`, `look`. Keyboard keys by name go in at the device layer.
// `remap` and `gyro` change the player's input settings as the options would.
#include <SDL.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/core/EditCanvas.h"
#include "src/core/GameStores.h"
#include "src/core/InputSettings.h"
#include "src/platform/Game.h"

namespace vornet {

namespace {

using Result = Console::Result;

// Pad directions held by the script; right beats left and up beats down, as on a d-pad.
struct HeldDirections {
    std::set<std::string> held;
    float Axis(const char* positive, const char* negative) const {
        if (held.contains(positive)) return 1.0f;
        if (held.contains(negative)) return -1.0f;
        return 0.0f;
    }
};

bool IsDirection(const std::string& c) {
    return c == "up" || c == "down" || c == "left" || c == "right";
}

// The named button a control word means, or empty when it is not one.
std::string ButtonName(const std::string& c) {
    for (const char* b : {"A", "B", "X", "Y", "R", "L"})
        if (c == b) return std::string(eng::input::PlatformPrefix()) + b;
    if (c == "item") return "Item";
    if (c == "share") return "Share";
    return {};
}

// A keyboard key named as SDL names it ("F1", "Escape", "Left Shift"), written `key:NAME`,
// or bare when the word is not one of the controls above. -1 when it names no key.
int KeyScancode(const std::string& c) {
    const std::string name = c.rfind("key:", 0) == 0 ? c.substr(4) : c;
    if (name.empty()) return -1;
    const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    return sc == SDL_SCANCODE_UNKNOWN ? -1 : int(sc);
}

// Keys go in at the device layer, so they take the same path as a real keyboard: a press is
// one queued key press (down one frame), a hold keeps the key down until released.
void DriveKey(eng::Input& in, int sc, const std::string& verb) {
    eng::input::RawInput& raw = in.raw();
    const auto i = std::size_t(sc);
    if (verb == "press") {
        raw.keyPresses.Add(i);
    } else if (verb == "hold") {
        if (!raw.keys[i]) raw.keyPresses.Add(i);
        raw.keys[i] = true;
    } else {
        raw.keys[i] = false;
    }
}

bool ParseUnit(const std::string& s, float& out) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end || !std::isfinite(v)) return false;
    out = float(std::fmax(-1.0, std::fmin(1.0, v)));
    return true;
}

}  // namespace

void RegisterInputCommands(Console& console, Game& ctx) {
    eng::Engine& engine = ctx.engine;
    auto dirs = std::make_shared<HeldDirections>();
    auto control = [&engine, dirs](const char* verb) {
        return [&engine, dirs, verb](const std::vector<std::string>& args, std::string_view) {
            const std::string usage =
                std::string("usage: ") + verb +
                " A|B|X|Y|R|L|item|share|up|down|left|right or a key (F1, key:W, Escape)";
            if (args.size() != 1) return Result::Error(usage);
            eng::Input* in = engine.GetSystem<eng::Input>();
            if (!in) return Result::Error("this run has no input system");
            auto& s = in->scripted();
            const std::string verbName = verb;
            const std::string& c = args[0];
            if (IsDirection(c)) {
                const bool vertical = c == "up" || c == "down";
                const char* axis = vertical ? "Vertical" : "Horizontal";
                if (verbName == "press") {
                    s.PulseAxis(axis, c == "up" || c == "right" ? 1.0f : -1.0f);
                    return Result::Ok();
                }
                if (verbName == "hold")
                    dirs->held.insert(c);
                else
                    dirs->held.erase(c);
                s.SetAxis(axis, vertical ? dirs->Axis("up", "down") : dirs->Axis("right", "left"));
                return Result::Ok();
            }
            const std::string name = c.rfind("key:", 0) == 0 ? std::string() : ButtonName(c);
            if (name.empty()) {
                const int sc = KeyScancode(c);
                if (sc < 0) return Result::Error("unknown control '" + c + "'; " + usage);
                DriveKey(*in, sc, verbName);
                return Result::Ok();
            }
            if (verbName == "press")
                s.Press(name);
            else if (verbName == "hold")
                s.Hold(name);
            else
                s.Release(name);
            return Result::Ok();
        };
    };
    console.RegisterCommand("press", control("press"));
    console.RegisterCommand("hold", control("hold"));
    console.RegisterCommand("release", control("release"));

    auto stick = [&engine](const char* verb, const char* xName, const char* yName) {
        return
            [&engine, verb, xName, yName](const std::vector<std::string>& args, std::string_view) {
                float x = 0, y = 0;
                if (args.size() != 2 || !ParseUnit(args[0], x) || !ParseUnit(args[1], y))
                    return Result::Error(std::string("usage: ") + verb + " X Y (numbers, -1..1)");
                eng::Input* in = engine.GetSystem<eng::Input>();
                if (!in) return Result::Error("this run has no input system");
                const std::string prefix(eng::input::PlatformPrefix());
                in->scripted().SetAxis(prefix + xName, x);
                in->scripted().SetAxis(prefix + yName, y);
                return Result::Ok();
            };
    };
    console.RegisterCommand("stick", stick("stick", "LeftX", "LeftY"));
    // The raw right stick, up positive (the camera code turns it into tilt).
    console.RegisterCommand("look", stick("look", "RightX", "RightY"));

    // remap NAME JSON: moves a control (`remap A {"keys":["J"]}`) and keeps it in the
    // settings store; `remap NAME {}` puts it back. A change that is not a binding fails.
    console.RegisterCommand("remap", [&engine](const auto& args, std::string_view rest) {
        if (args.size() < 2) return Result::Error("usage: remap NAME {JSON}");
        eng::Input* in = engine.GetSystem<eng::Input>();
        if (!in) return Result::Error("this run has no input system");
        const std::string_view change = rest.substr(std::min(rest.size(), rest.find('{')));
        // The control words of `press` name the platform's own controls (A is "win_A" here).
        const std::string button = ButtonName(args[0]);
        const std::string name = button.empty() ? args[0] : button;
        auto settings = GameStores::Settings();
        if (auto fault = InputSettings::Remap(*in, settings, name, change))
            return Result::Fail("remap " + name + ": " + *fault);
        return Result::Ok();
    });
    // gyro on|off: the gyroscope's look-around switch, kept in the settings store.
    console.RegisterCommand("gyro", [&engine](const auto& args, std::string_view) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return Result::Error("usage: gyro on|off");
        eng::Input* in = engine.GetSystem<eng::Input>();
        if (!in) return Result::Error("this run has no input system");
        auto settings = GameStores::Settings();
        InputSettings::SetGyroscope(*in, settings, args[0] == "on");
        return Result::Ok(EditCanvas::bGyro);
    });
}

}  // namespace vornet
