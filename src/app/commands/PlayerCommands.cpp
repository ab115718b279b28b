// `player dead` and `player revive`: the player's death and revival as the game causes them
// (a lethal blow, the revive reward), answering whether it happened.
#include "engine/core/Core.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/player/TPSPlayer.h"

namespace vornet {

void RegisterPlayerCommands(Console& console, Game& ctx) {
    eng::Engine& engine = ctx.engine;
    console.RegisterCommand("player", [&engine](const auto& args, std::string_view) {
        const char* usage = "usage: player dead|revive";
        if (args.size() != 1) return Console::Result::Error(usage);
        eng::GameObject* g = engine.FindWithTag("Player");
        TPSPlayer* p = g ? g->GetComponent<TPSPlayer>() : nullptr;
        if (!p) return Console::Result::Error("player: this scene has no player controller");
        if (args[0] == "dead") return Console::Result::Ok(p->OnDead());
        // The school day clears its game-over screen with the revival.
        if (args[0] == "revive") return Console::Result::Ok(p->OnRevive());
        return Console::Result::Error(usage);
    });
}

}  // namespace vornet
