#pragma once
#include "src/platform/Game.h"

namespace vornet {

// Opens the stores (the save records and preferences) in the run's data folder.
void RegisterCore(Game& game);

}  // namespace vornet
