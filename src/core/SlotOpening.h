#pragma once
#include "src/core/VornetSaveData.h"

namespace vornet {

// What opening a stored slot carries into the running game, as the save-slot screen does when
// it shows a slot: the fourteen appearance values of both main characters (the reverse of the
// copy every save makes), the other students' uniforms, and the player's gender. Anything that
// opens a slot without the screen (the console's `slot load`) uses the same copy, so a game
// opened that way and saved in the world keeps its looks.
void SetDataFromSaveData(const VornetSaveData& record);

}  // namespace vornet
