/*
 * Maps template names to builder functions and runs them on request; registering a name again
 * replaces its builder. A builder that returns null makes Instantiate return null without a
 * warning.
 */
#include "engine/core/Prefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

void Prefabs::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Prefabs::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

GameObject* Prefabs::Instantiate(Scene& scene, std::string_view name, glm::vec3 position,
                                 glm::quat rotation, Transform* parent) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log::Warn("no template named '{}'", name);
        return nullptr;
    }
    GameObject* g = it->second(scene);
    if (!g) return nullptr;
    if (parent) g->transform().SetParent(parent, false);
    // Set after parenting, so this pose replaces whatever the builder left on the root.
    g->transform().SetPositionAndRotation(position, rotation);
    return g;
}

}  // namespace eng
