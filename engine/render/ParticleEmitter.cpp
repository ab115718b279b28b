/*
 * Simulates bursts of particles: Play adds a burst, and Update moves the particles, removes the
 * expired ones and, when none remain, reports the end and may start again. Random values come from
 * a private sequence, so the order of the draws shapes each burst.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

float ParticleEmitter::NextUnit() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 24);
}

void ParticleEmitter::Play() {
    // Seeded on first use; later bursts continue the sequence and so differ from the first.
    if (state_ == 0) state_ = seed ? seed : 1;
    const glm::vec3 origin = transform().position();
    const int n = std::clamp(burstCount, 0, 10000);
    const float life = std::isfinite(lifetime) ? std::max(lifetime, 0.0f) : 0.0f;
    for (int i = 0; i < n; ++i) {
        // A direction on the upper hemisphere, with some spread in speed and lifetime.
        const float yaw = NextUnit() * 6.2831853f, up = NextUnit();
        // Keeps the direction at unit length: `up` 0.6 gives `flat` 0.8.
        const float flat = std::sqrt(std::max(0.0f, 1.0f - up * up));
        const glm::vec3 dir{flat * std::cos(yaw), up, flat * std::sin(yaw)};
        particles_.push_back({origin, dir * speed * (0.5f + 0.5f * NextUnit()), 0.0f,
                              life * (0.7f + 0.3f * NextUnit())});
    }
}

void ParticleEmitter::Stop() {
    // With the list empty Update returns early, so a looping emitter stays stopped until Play.
    particles_.clear();
}

void ParticleEmitter::Start() {
    if (playOnStart) Play();
}

void ParticleEmitter::Update() {
    if (particles_.empty()) return;
    const float dt = time().deltaTime;
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (particles_.empty()) {
        // `loop` is read after the callback, so the callback can clear it to prevent another
        // burst.
        if (onFinished) onFinished();
        if (loop) Play();
    }
}

void ParticleEmitter::Inspect(Inspector& in) const {
    in.Field("isPlaying", isPlaying());
    in.Field("particleCount", int(particles_.size()));
    in.Field("burstCount", burstCount);
    in.Field("lifetime", lifetime);
}

}  // namespace eng
