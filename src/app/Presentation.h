#pragma once
#include "src/platform/Game.h"

namespace vornet {

// The engine-wide input, renderer and UI systems (in that order, so input is read before the
// UI handles presses), the render test scene, and the console commands that reach them.
void RegisterPresentation(AppContext& ctx);

}  // namespace vornet
