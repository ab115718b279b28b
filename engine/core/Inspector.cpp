/*
 * Holds the JSON conversions that need more than a cast: floats, vectors, quaternions, objects and
 * components. The vector and quaternion versions pass each part through the float version, so its
 * rules apply to them too.
 */
#include "engine/core/Inspector.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {

Inspector::Json Inspector::ToJson(float v) {
    // JSON has no notation for NaN or infinity, so these show as null.
    if (!std::isfinite(v)) return nullptr;
    // Shortest text that reads back as the same float, so 0.68f shows as 0.68.
    return std::strtod(fmt::format("{}", v).c_str(), nullptr);
}
Inspector::Json Inspector::ToJson(glm::vec2 v) {
    return {{"x", ToJson(v.x)}, {"y", ToJson(v.y)}};
}
Inspector::Json Inspector::ToJson(glm::vec3 v) {
    return {{"x", ToJson(v.x)}, {"y", ToJson(v.y)}, {"z", ToJson(v.z)}};
}
Inspector::Json Inspector::ToJson(glm::vec4 v) {
    return {{"x", ToJson(v.x)}, {"y", ToJson(v.y)}, {"z", ToJson(v.z)}, {"w", ToJson(v.w)}};
}
Inspector::Json Inspector::ToJson(glm::quat q) {
    return {{"x", ToJson(q.x)}, {"y", ToJson(q.y)}, {"z", ToJson(q.z)}, {"w", ToJson(q.w)}};
}
Inspector::Json Inspector::ToJson(const GameObject* g) {
    return g ? Json(g->name()) : Json();
}
Inspector::Json Inspector::ToJson(const Component* c) {
    // A component is shown by the name of its object, so two components on one object look the
    // same here.
    return c ? Json(c->gameObject().name()) : Json();
}

}  // namespace eng
