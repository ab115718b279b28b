/*
 * Passes the run's engine to AdsService::Install, which skips an engine already hooked.
 */
#include "src/platform/Register.h"

#include "src/platform/AdsService.h"

namespace vornet {

void RegisterPlatform(Game& game) {
    AdsService::Install(game.engine);
}

}  // namespace vornet
