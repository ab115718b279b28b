#pragma once
#include "engine/anim/SpringJob.h"
#include "engine/core/Component.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"

namespace eng::anim {

// A sphere or capsule that spring bones are pushed out of (a head inside the hair, a body
// inside the skirt). The capsule runs along the object's local Y, `height` between the centres
// of its end spheres. Sizes scale with the object's largest world scale.
class SpringCollider : public Component {
  public:
    enum class Shape { Sphere, Capsule };
    Shape shape = Shape::Sphere;
    float radius = 0.1f;
    float height = 0.0f;
    glm::vec3 offset{0.0f};

    SpringSphere WorldSphere() const;
    SpringCapsule WorldCapsule() const;
    void Inspect(Inspector& in) const override {
        in.Field("shape", shape == Shape::Sphere ? "Sphere" : "Capsule");
        in.Field("radius", radius);
        in.Field("height", height);
    }
};

}  // namespace eng::anim
