#pragma once
#include <string>

#include "src/platform/Game.h"

namespace vornet {

// Registers every scene, template, engine system and console command of the game.
void RegisterGame(Game& game);
// The scene a plain start opens.
std::string StartScene(const Game& game);

}  // namespace vornet
