#pragma once
#include "src/platform/Game.h"

namespace vornet {

// Registers the effect templates the effect service spawns: the blood and spell bursts and the
// floating text "TextEff".
void RegisterEffects(Game& game);
void RegisterEffectTemplates(eng::Engine& engine);

}  // namespace vornet
