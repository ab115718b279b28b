/*
 * Places a copy of a listed prefab above an anchor object and ties it to that object's transform,
 * after checking the number.
 */
#include "src/core/MakerMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"

namespace vornet {

eng::GameObject* MakerMgr::Add(int no, eng::GameObject& anchor, float height) {
    if (no < 0 || no >= static_cast<int>(MakerList.size())) {
        eng::log::Warn("MakerMgr: index error: mark {} of {}", no, MakerList.size());
        return nullptr;
    }
    eng::Transform& at = anchor.transform();
    eng::GameObject* mark = engine().prefabs().Instantiate(
        anchor.scene(), MakerList[no], at.position() + glm::vec3(0, height, 0), at.rotation());
    // Instantiate may yield null, so only a real mark is parented, and the caller gets the null.
    if (mark) mark->transform().SetParent(&at, true);
    return mark;
}

void MakerMgr::Inspect(eng::Inspector& in) const {
    in.Field("MakerList", MakerList);
}

}  // namespace vornet
