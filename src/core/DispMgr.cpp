/*
 * Switches up to three listed objects on or off each frame by their distance to the player, the
 * limit itself still counting as near. Without a player they keep their last state.
 */
#include "src/core/DispMgr.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"

namespace vornet {

void DispMgr::Update() {
    eng::GameObject* player = PlayerObj.get();
    if (!player) return;
    const glm::vec3 at = player->transform().position();
    const std::size_t n = std::min<std::size_t>(ObjectList.size(), 3);
    for (std::size_t i = 0; i < n; ++i)
        if (eng::GameObject* g = ObjectList[i].get())
            g->SetActive(glm::distance(g->transform().position(), at) <= Distance);
}

void DispMgr::Inspect(eng::Inspector& in) const {
    in.Field("PlayerObj", PlayerObj);
    in.Field("Distance", Distance);
}

}  // namespace vornet
