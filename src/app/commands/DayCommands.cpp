#include "engine/core/Core.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/core/SaveManager.h"
#include "src/day/GameMgr.h"
#include "src/platform/Game.h"

namespace vornet {

// Console paths of the school day: `phase` (the day phase by name, null outside the world)
// and `money` (the current record's money, null without a record).
void RegisterDayCommands(Console& console, Game& ctx) {
    using Json = Console::Json;
    eng::Engine& engine = ctx.engine;
    console.RegisterPath("phase", [&engine](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        eng::GameObject* g = engine.FindAny("GameMgr", true);
        if (!g || !g->GetComponent<GameMgr>()) return Json();
        return Json(std::string(EnumName(GameMgr::state)));
    });
    console.RegisterPath("money", [](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        if (!SaveManager::m_data) return Json();
        return Json(SaveManager::m_data->Money);
    });
}

}  // namespace vornet
