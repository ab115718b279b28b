// Console commands of the screen: `screenshot`, `tap`, `type`, `touch`.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/platform/Game.h"
#include "src/player/TouchControls.h"

namespace vornet {

using Result = Console::Result;

// The handlers capture the engine by reference and look up the renderer, UI or scene controls at
// each call, so they follow scene changes, but the engine must outlive the console. Bad usage or a
// run without the needed system answers Error. A scene without touch controls, or an element that
// could not be tapped or typed into, answers Fail.
void RegisterScreenCommands(Console& console, Game& ctx) {
    eng::Engine& engine = ctx.engine;
    const std::filesystem::path dataDir = ctx.dataDir;
    console.RegisterCommand(
        "screenshot", [&engine, &console, dataDir](const auto& args, std::string_view) {
            if (args.size() != 1) return Result::Error("usage: screenshot FILE");
            eng::Renderer* r = engine.GetSystem<eng::Renderer>();
            if (!r || !r->hasWindow())
                return Result::Error("screenshot needs a window (this run is headless)");
            // With no data folder there is nowhere to keep a capture (never the working folder).
            if (dataDir.empty()) return Result::Error("screenshot: this run has no data folder");
            std::string error;
            auto file = eng::screenshot::ResolvePath(
                args[0], eng::screenshot::CapturesFolder(dataDir), error);
            if (!file) return Result::Error("screenshot: " + error);
            // The outcome is shared with the callback, so it stays valid even if the renderer
            // calls back after this command has returned. It starts as a failure: if the frame
            // below ends without a callback, the command reports "the frame did not end".
            auto outcome =
                std::make_shared<std::pair<bool, std::string>>(false, "the frame did not end");
            r->RequestScreenshot(*file, [outcome](bool ok, const std::string& err) {
                *outcome = {ok, err};
            });
            // The request must come before this frame, because the command reads the outcome
            // straight after it.
            console.RunFrames(1);
            if (!outcome->first) return Result::Error("screenshot: " + outcome->second);
            return Result::Ok(file->string());
        });
    // touch show|hide: whether the on-screen controls are wanted, as the edit panel asks once
    // a game pad is in use; they still show only where there is a player.
    console.RegisterCommand("touch", [&engine](const auto& args, std::string_view) {
        if (args.size() != 1 || (args[0] != "show" && args[0] != "hide"))
            return Result::Error("usage: touch show|hide");
        auto controls = engine.activeScene().template FindObjectsOfType<TouchControls>();
        if (controls.empty()) return Result::Fail("touch: this scene has no on-screen controls");
        for (TouchControls* c : controls)
            c->SetShown(args[0] == "show");
        return Result::Ok();
    });
    console.RegisterCommand("tap", [&engine](const auto& args, std::string_view) {
        if (args.size() != 1) return Result::Error("usage: tap NAME");
        auto* ui = engine.GetSystem<eng::ui::UiSystem>();
        if (!ui) return Result::Error("this run has no UI");
        const auto r = ui->Tap(args[0]);
        if (r == eng::ui::UiSystem::TapResult::Clicked) return Result::Ok();
        return Result::Fail("tap " + args[0] + ": " + eng::ui::UiSystem::Describe(r));
    });
    console.RegisterCommand("type", [&engine](const auto& args, std::string_view rest) {
        if (args.size() < 2) return Result::Error("usage: type NAME TEXT");
        auto* ui = engine.GetSystem<eng::ui::UiSystem>();
        if (!ui) return Result::Error("this run has no UI");
        // TEXT is everything after the name, so it may hold spaces; quotes around it are dropped.
        std::string text(rest);
        // Example: a rest of `Name "Ann B"` loses `Name`, then the space, then the quotes, and
        // `Ann B` is typed.
        const auto start = text.find_first_not_of(' ');
        text = start == std::string::npos ? "" : text.substr(start);
        // The cut follows the first occurrence of the name, so a TEXT that repeats it is kept:
        // `Name Name` types `Name`.
        text = text.substr(std::min(text.size(), text.find(args[0]) + args[0].size()));
        const auto t0 = text.find_first_not_of(' ');
        text = t0 == std::string::npos ? "" : text.substr(t0);
        // Two characters are needed, because a lone quote is both front and back and the length
        // minus 2 would wrap. A lone quote is typed as it is, while `""` types an empty text.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        // Type answers with the same result type as Tap, so Clicked means success here too.
        const auto r = ui->Type(args[0], text);
        if (r == eng::ui::UiSystem::TapResult::Clicked) return Result::Ok();
        return Result::Fail("type " + args[0] + ": " + eng::ui::UiSystem::Describe(r));
    });
}

}  // namespace vornet
