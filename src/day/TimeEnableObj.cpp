/*
 * Sets the object's active state once, from the ads service's answer.
 */
#include "src/day/TimeEnableObj.h"

#include "engine/core/Core.h"
#include "src/platform/AdsService.h"

namespace vornet {

void TimeEnableObj::Start() {
    gameObject().SetActive(AdsService::IsTimeEnable());
}

}  // namespace vornet
