/*
 * Registers a factory under each template name, which builds the object a pool later spawns. The
 * bursts share one factory body fed from a table, and the text object has its own. Table values
 * are only stored on the EffectBurst here; they reach the emitter when the burst is spawned.
 */
#include "src/effects/Register.h"

#include "engine/core/Core.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel.h"
#include "src/effects/EffectBurst.h"
#include "src/effects/TextEffect.h"

namespace vornet {

void RegisterEffectTemplates(eng::Engine& engine) {
    struct Burst {
        const char* name;
        float lifetime;
        EffectBurst::Look look;
    };
    const Burst bursts[] = {
        {"BloodSlash", 0.6f, {24, {0.6f, 0.0f, 0.0f}, 3.0f, 0.05f, 9.8f}},
        {"BloodDead", 1.5f, {40, {0.5f, 0.0f, 0.0f}, 2.0f, 0.08f, 9.8f}},
        {"BloodPool", 3.0f, {16, {0.4f, 0.0f, 0.0f}, 0.3f, 0.25f, 0.0f}},
        {"BloodFire", 1.2f, {30, {0.9f, 0.3f, 0.05f}, 1.5f, 0.1f, -2.0f}},
        {"MagmaShot", 0.4f, {12, {1.0f, 0.6f, 0.1f}, 4.0f, 0.06f, 0.0f}},
        {"IceStrike", 1.0f, {32, {0.6f, 0.85f, 1.0f}, 2.5f, 0.08f, 4.0f}},
    };
    // Each factory captures its own copy of the row, because the table is gone once this function
    // returns. The name pointer stays valid since it refers to a string literal.
    for (const Burst& b : bursts)
        engine.prefabs().Register(b.name, [b](eng::Scene& s) {
            eng::GameObject* g = s.CreateGameObject(b.name);
            // Keeps the emitter from playing on its own; EffectBurst starts it in OnSpawn.
            g->AddComponent<eng::ParticleEmitter>()->playOnStart = false;
            auto* burst = g->AddComponent<EffectBurst>();
            burst->lifetime = b.lifetime;
            burst->look = b.look;
            return g;
        });
    engine.prefabs().Register("TextEff", [](eng::Scene& s) {
        eng::GameObject* g = s.CreateGameObject("TextEff");
        g->AddComponent<eng::TextLabel>("", glm::vec4(1.0f), 40.0f);
        g->AddComponent<TextEffect>();
        return g;
    });
}

void RegisterEffects(Game& game) {
    RegisterEffectTemplates(game.engine);
}

}  // namespace vornet
