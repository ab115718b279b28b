#pragma once
#include "src/platform/Game.h"

namespace vornet {

// Opens the stores in the run's data folder and registers the start scenes.
void RegisterCore(AppContext& ctx);

}  // namespace vornet

namespace vornet {
class Console;
// Console commands `mode`, `slot`, `clock`, `run until`, and the paths `record`, `savedata`,
// `clock`.
void RegisterCoreCommands(Console& console, AppContext& ctx);
}  // namespace vornet
