#pragma once
#include "src/platform/Game.h"

namespace vornet {

class Console;

// Every console command and path the game adds to the engine-level ones, one registrar per
// subsystem, each defined in its own file next to this one. RegisterCommands calls them all,
// in this order, once the game has registered everything they reach.
// press, hold, release, stick, look, remap, gyro
void RegisterInputCommands(Console& console, Game& game);
void RegisterScreenCommands(Console& console, Game& game);  // screenshot, tap, type, touch
// mode, slot, save, clock, run until, ads; paths record, savedata, clock, ads
void RegisterCoreCommands(Console& console, Game& game);
// teleport; paths student, teacher, player, police
void RegisterWorldCommands(Console& console, Game& game);
// money add, fasttime, weather, the clock jumps; paths phase, money
void RegisterDayCommands(Console& console, Game& game);
void RegisterMoveCommands(Console& console, Game& game);    // errand, put, call
void RegisterPlayerCommands(Console& console, Game& game);  // player dead, player revive
void RegisterTalkCommands(Console& console, Game& game);    // talk open; path talk
// expect-sound, expect-no-sound; path sounds
void RegisterAudioCommands(Console& console, Game& game);
void RegisterModelCommands(Console& console, Game& game);  // model info

void RegisterCommands(Console& console, Game& game);

}  // namespace vornet
