#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace vornet {

// A short particle burst (blood, the police shot, ice magic) that returns to its pool when its
// particles have ended. The look is kept here for the emitter that draws it.
// SEAM(render): once ParticleEmitter is in the build, the burst starts one on spawn and returns
// to the pool when the emitter reports its particles ended; until then the burst's own lifetime
// stands in for that report.
class EffectBurst : public eng::Component {
  public:
    struct Look {
        int particles = 12;
        glm::vec3 colour{1.0f};
        float speed = 2.0f;
        float size = 0.1f;
        float gravity = 9.8f;
    };
    float lifetime = 1.0f;  // seconds until the last particle ends
    Look look;
    float age = 0.0f;
    bool playing = false;

    void OnSpawn() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
