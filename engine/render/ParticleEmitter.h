#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

// A short billboard effect: `Play()` emits `burstCount` particles from the object's position
// that fly out, fall with `gravity`, fade over `lifetime` seconds and end. The simulation runs on
// game time in headless runs too, so effect pools can wait for `isPlaying()` to turn false (or
// for `onFinished`).
class ParticleEmitter : public Component {
  public:
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };

    int burstCount = 20;
    float lifetime = 1.0f;
    float speed = 2.0f;
    float size = 0.2f;  // world units
    glm::vec4 colour{1.0f, 0.9f, 0.4f, 1.0f};
    glm::vec3 gravity{0.0f, -4.0f, 0.0f};
    bool playOnStart = true;
    bool loop = false;  // emit a new burst whenever the last one has ended
    std::uint32_t seed = 1;
    std::function<void()> onFinished;

    void Play();
    void Stop();  // removes the live particles at once (no onFinished)
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;
    void Inspect(Inspector& in) const override;

  private:
    float NextUnit();  // 0..1 from this emitter's own sequence (the game's randomness stays put)

    std::vector<Particle> particles_;
    std::uint32_t state_ = 0;
};

}  // namespace eng
