#pragma once
#include "src/platform/Game.h"

namespace vornet {

// The engine-wide input, renderer and UI systems (in that order, so input is read before the
// UI handles presses) and the debug overlay.
void RegisterPresentation(Game& game);

}  // namespace vornet
