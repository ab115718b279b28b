/*
 * Counts game time from spawn and hands the object back to its pool once age reaches lifetime;
 * OnSpawn rearms the component for its next use.
 */
#include "src/audio/EffectBurst.h"

#include "engine/core/Core.h"
#include "engine/core/ObjectPool.h"

namespace vornet {

void EffectBurst::OnSpawn() {
    age = 0.0f;
    playing = true;
}

void EffectBurst::Update() {
    if (!playing) return;
    age += time().deltaTime;
    if (age >= lifetime) {
        // Cleared first, so a later Update cannot despawn it twice.
        playing = false;
        eng::ObjectPool::DespawnToOwner(&gameObject());
    }
}

void EffectBurst::Inspect(eng::Inspector& in) const {
    in.Field("lifetime", lifetime);
    in.Field("age", age);
    in.Field("playing", playing);
}

}  // namespace vornet
