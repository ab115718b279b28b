#include "src/core/Register.h"

#include "src/core/GameStores.h"

namespace vornet {

void RegisterCore(Game& game) {
    GameStores::Open(game.dataDir);
}

}  // namespace vornet
