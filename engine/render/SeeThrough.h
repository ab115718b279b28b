#pragma once
#include "engine/core/Component.h"
#include "engine/core/Inspector.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;

// On a camera: draws `target` (and its children) again where occluders hide it, blended in by
// `transparency` (0 invisible, 1 full silhouette), so the player can be seen behind walls.
class SeeThrough : public Component {
  public:
    Handle<GameObject> target;
    float transparency = 0.0f;
    glm::vec4 colour{0.35f, 0.75f, 1.0f, 1.0f};

    void Inspect(Inspector& in) const override {
        in.Field("enabled", enabled());
        in.Field("transparency", transparency);
        in.Field("target", target);
    }
};

}  // namespace eng
