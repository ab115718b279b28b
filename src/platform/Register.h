#pragma once
#include "src/platform/Game.h"

namespace vornet {

// Installs the device services: the ads service's frame hook.
void RegisterPlatform(Game& game);

}  // namespace vornet
