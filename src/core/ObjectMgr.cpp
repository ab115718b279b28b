/*
 * Turns a template number into a prefab copy in this component's own scene, refusing numbers
 * outside the list.
 */
#include "src/core/ObjectMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"

namespace vornet {

eng::GameObject* ObjectMgr::Add(int no, glm::vec3 position, glm::quat rotation) {
    if (no < 0 || no >= GetNum()) {
        eng::log::Warn("ObjectMgr: index error: template {} of {}", no, GetNum());
        return nullptr;
    }
    // Relies on the check above, since operator[] does no bounds check.
    return engine().prefabs().Instantiate(scene(), ObjectList[no], position, rotation);
}

void ObjectMgr::Inspect(eng::Inspector& in) const {
    in.Field("ObjectList", ObjectList);
}

}  // namespace vornet
