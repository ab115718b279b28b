/*
 * Plays a step sound when a foot's trigger sphere touches something the player can stand on. AddTo
 * builds the sphere under a foot bone and ties it to its player; after that OnTriggerEnter does
 * the work, filtering each contact by surface, player state and time before it plays the clip at
 * the foot.
 */
#include "src/player/FootStep.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "src/audio/GameClips.h"
#include "src/core/SaveData.h"
#include "src/core/VariableMgr.h"
#include "src/player/TPSPlayer.h"

namespace vornet {

namespace {

// Steps are heard only near the player: quieter and shorter-ranged than the game's effects.
constexpr float kVolume = 0.5f;
constexpr eng::SoundRange kStepRange{1.0f, 15.0f};

}  // namespace

eng::GameObject* FootStep::AddTo(eng::GameObject& bone, const char* name, TPSPlayer& owner) {
    eng::GameObject* g = bone.scene().CreateGameObject(name, &bone.transform());
    g->SetLayer(VariableMgr::kLayerPlayer);
    auto* sphere = g->AddComponent<eng::SphereCollider>();
    sphere->SetRadius(kRadius);
    sphere->SetTrigger(true);
    g->AddComponent<FootStep>()->player = &owner;
    return g;
}

void FootStep::OnTriggerEnter(eng::Collider& other) {
    TPSPlayer* p = player.get();
    if (!p || other.isTrigger() || SaveData::bSeOffFlag) return;
    // Ground, walls and floors: what the ground probe stands on, except the characters.
    const unsigned ground = p->CollisionLayerMask & ~(1u << VariableMgr::kLayerStudents);
    if (!(ground & (1u << other.layer()))) return;
    // The sphere also meets surfaces while the player stands or is in the air, so contact alone is
    // not a step.
    if (p->bDeadFlag || !p->bGround || p->g_speed < kMinSpeed) return;
    const double now = time().time;
    // A negative lastStep_ means no step yet, so the first is never held back. After a step at 3.0
    // s, a contact at 3.1 s is dropped. Each foot keeps its own time.
    if (lastStep_ >= 0.0 && now - lastStep_ < kMinInterval) return;
    lastStep_ = now;
    // Fetched on the first step and kept; while it is null, later steps ask again.
    if (!clip_) clip_ = clips::Effect("footstep");
    if (!clip_) return;
    ++steps_;
    eng::AudioSource::PlayClipAtPoint(scene(), clip_, transform().position(), kVolume, kStepRange);
}

void FootStep::Inspect(eng::Inspector& in) const {
    in.Field("steps", steps_);
}

}  // namespace vornet
