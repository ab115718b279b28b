/*
 * Restarts a pooled object's particle emitter from `look` on each spawn, then polls it every frame
 * and hands the object back once the emitter stops playing.
 */
#include "src/effects/EffectBurst.h"

#include "engine/core/Core.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"

namespace vornet {

void EffectBurst::OnSpawn() {
    auto* e = GetComponent<eng::ParticleEmitter>();
    if (!e) e = gameObject().AddComponent<eng::ParticleEmitter>();
    e->playOnStart = false;
    e->loop = false;
    e->burstCount = look.particles;
    e->lifetime = lifetime;
    e->speed = look.speed;
    e->size = look.size;
    e->colour = glm::vec4(look.colour, 1.0f);
    // The sign flips here: a look's 9.8 becomes -9.8 on y and falls, while -2 becomes +2 and
    // rises.
    e->gravity = {0.0f, -look.gravity, 0.0f};
    e->Stop();
    e->Play();
    playing = true;
}

void EffectBurst::Update() {
    if (!playing) return;
    const auto* e = GetComponent<eng::ParticleEmitter>();
    if (e && e->isPlaying()) return;
    // Cleared before the despawn, so a further Update returns early instead of handing the object
    // back twice.
    playing = false;
    eng::ObjectPool::DespawnToOwner(&gameObject());
}

void EffectBurst::Inspect(eng::Inspector& in) const {
    in.Field("lifetime", lifetime);
    in.Field("playing", playing);
}

}  // namespace vornet
