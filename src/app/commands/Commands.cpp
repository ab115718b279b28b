/*
 * Installs the game's whole command set by running one registrar per subsystem on the same console
 * and game; the handlers themselves run later, when called.
 */
#include "src/app/commands/Commands.h"

namespace vornet {

void RegisterCommands(Console& console, Game& game) {
    RegisterInputCommands(console, game);
    RegisterScreenCommands(console, game);
    RegisterCoreCommands(console, game);
    RegisterWorldCommands(console, game);
    RegisterMoveCommands(console, game);
    RegisterPlayerCommands(console, game);
    RegisterTalkCommands(console, game);
    RegisterDayCommands(console, game);
    RegisterAudioCommands(console, game);
    RegisterModelCommands(console, game);
}

}  // namespace vornet
