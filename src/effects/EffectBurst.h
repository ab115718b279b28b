#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace vornet {

// A short particle burst (blood, the police shot, ice magic): each spawn fires the object's
// particle emitter with this look, and the burst returns to its pool when the emitter reports
// that its particles have ended.
class EffectBurst : public eng::Component {
  public:
    struct Look {
        int particles = 12;
        glm::vec3 colour{1.0f};
        float speed = 2.0f;
        float size = 0.1f;
        float gravity = 9.8f;  // downwards; negative rises (fire)
    };
    float lifetime = 1.0f;  // of the longest-lived particle
    Look look;
    bool playing = false;

    void OnSpawn() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
