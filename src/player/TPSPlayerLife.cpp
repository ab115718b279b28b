// The player's death, revival, warps and visibility.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "src/appearance/Parts.h"
#include "src/appearance/PlayerBoneHead.h"
#include "src/appearance/PlayerModel.h"
#include "src/audio/SoundMgr.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/core/SaveData.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "src/effects/EffectMgr.h"
#include "src/player/TPSPlayer.h"
#include "src/world/PositionMgr.h"

namespace vornet {

namespace {

// Null covers both an empty handle and an object without the component, so callers need one test
// before using the result.
template <class T>
T* On(const eng::Handle<eng::GameObject>& g) {
    return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace

void TPSPlayer::SetRenderers(bool on) {
    PlayerModel* m = m_PlayerModel.get();
    if (eng::GameObject* body = m ? m->model.get() : nullptr) {
        std::vector<eng::SkinnedMeshRenderer*> skinned;
        body->GetComponentsInChildren(skinned, true);
        for (auto* r : skinned)
            r->SetEnabled(on);
        std::vector<eng::MeshRenderer*> meshes;
        body->GetComponentsInChildren(meshes, true);
        for (auto* r : meshes)
            r->SetEnabled(on);
    }
    // A run without the generated characters shows the stand-in figure instead.
    if (auto* figure = GetComponent<CharacterFigure>()) figure->SetDrawn(on && !(m && m->model));
}

bool TPSPlayer::BodyShown() const {
    PlayerModel* m = m_PlayerModel.get();
    eng::GameObject* body = m ? m->model.get() : nullptr;
    if (!body) return false;
    std::vector<eng::SkinnedMeshRenderer*> skinned;
    body->GetComponentsInChildren(skinned, true);
    for (auto* r : skinned)
        if (r->enabled()) return true;
    return false;
}

// Earlier states are not remembered: switching on after a revival also enables a capsule that was
// off before the death.
void TPSPlayer::SetColliders(bool on) {
    std::vector<eng::CapsuleCollider*> capsules;
    gameObject().GetComponentsInChildren(capsules, true);
    for (auto* c : capsules)
        c->SetEnabled(on);
}

void TPSPlayer::SwitchRender(bool flag) {
    SetRenderers(flag);
    if (auto* h = FindLive<PlayerBoneHead>(gameObject())) h->DispSwitch(flag);
}

bool TPSPlayer::SwitchFootStep(bool flag) {
    for (const auto& foot : {rightFootObj, leftFootObj})
        if (eng::GameObject* g = foot.get()) g->SetActive(flag);
    return true;
}

// The number is copied first because the hands, the save data and the animator are cleared before
// the template lookup. With a list of 17 entries, item 17 fails the range test and simply vanishes
// from the hands.
void TPSPlayer::RelaseWepon(glm::vec3 v) {
    const int no = WeponNo;
    WeponNo = 0;
    SaveData::WeponNo = 0;
    bGrabWeaponFlag = false;
    if (auto* a = anim.get()) a->SetInteger("WeponNo", 0);
    if (no <= 0 || no >= int(DropWeponList.size()) || DropWeponList[std::size_t(no)].empty())
        return;
    // The loose item leaves from the hands' height in front of the player.
    const eng::Transform& t = transform();
    // A player at the origin facing +x releases the item at (0.4, 1, 0).
    const glm::vec3 at = t.position() + glm::vec3(0.0f, 1.0f, 0.0f) + 0.4f * t.forward();
    eng::GameObject* loose =
        engine().prefabs().Instantiate(scene(), DropWeponList[std::size_t(no)], at, t.rotation());
    if (eng::Rigidbody* rb = loose ? loose->GetComponent<eng::Rigidbody>() : nullptr)
        rb->SetVelocity(v);
}

// Returns true only when the player really dies; a player already dead, still invulnerable or
// saved by a held item gives false.
bool TPSPlayer::OnDead() {
    if (bDeadFlag || m_MutekiCount > 0.0f) return false;
    if (IsCar()) GetOffCar();
    if (WeponNo != 0) {
        // A held item takes the blow: it is knocked away, backwards and up, and the player
        // lives.
        RelaseWepon(-transform().forward() + 10.0f * transform().up());
        // The hands are empty now and no invulnerability was granted, so the next blow can kill.
        return false;
    }
    // Must come before the body is made kinematic: bDeadFlag is still false, so LeaveSeat makes a
    // seated player's body dynamic again and would undo that step.
    LeaveSeat();
    SetColliders(false);
    if (eng::Rigidbody* rb = m_rigidbody.get()) rb->SetKinematic(true);
    // The ragdoll left where the player fell belongs to the evidence.
    PlayerModel* m = m_PlayerModel.get();
    if (eng::GameObject* body = m ? m->model.get() : nullptr)
        if (const WorldSeams* seams = WorldSeams::Of(scene()); seams && seams->spawnPlayerRagdoll)
            seams->spawnPlayerRagdoll(*body, glm::vec3(0.0f), transform().lossyScale());
    OnRelease();
    SetRenderers(false);
    const glm::vec3 at = transform().position();
    if (auto* s = On<SoundMgr>(VariableMgr::soundMgr)) s->hit(at);
    if (auto* e = On<EffectMgr>(VariableMgr::effectMgr)) e->OnBloodSlash(at, glm::quat(1, 0, 0, 0));
    bDeadFlag = true;
    if (auto* h = FindLive<PlayerBoneHead>(gameObject())) h->DispSwitch(false);
    SwitchFootStep(false);
    eng::log::Info("player: dead");
    return true;
}

// Undoes OnDead where the player stands, without moving it. The 16 seconds put in m_MutekiCount
// make OnDead refuse new deaths until the count has run down.
bool TPSPlayer::OnRevive() {
    if (!bDeadFlag) return false;
    m_MutekiCount = kReviveSeconds;
    SetColliders(true);
    SetRenderers(true);
    if (eng::Rigidbody* rb = m_rigidbody.get()) rb->SetKinematic(false);
    WeponNo = 0;
    bDeadFlag = false;
    if (auto* h = FindLive<PlayerBoneHead>(gameObject())) h->DispSwitch(true);
    SwitchFootStep(true);
    eng::log::Info("player: revived");
    // Called last, so the callback already finds IsDead() false and the body restored.
    if (onRevived) onRevived();
    return true;
}

// A grab is let go even if the place number turns out to be unknown; in that case position and
// fall speed stay as they were.
void TPSPlayer::Warp(int no) {
    if (PickFlag) OnRelease();
    PositionMgr* places = On<PositionMgr>(VariableMgr::posmgr);
    eng::GameObject* point = places ? places->WarpObj(no) : nullptr;
    if (!point) return;
    const eng::Transform& w = point->transform();
    // A parent is treated as the vehicle and moved in the player's place, 2 units higher: a point
    // at height 5 puts it at 7 for an upright player.
    if (eng::Transform* vehicle = transform().parent()) {
        vehicle->SetPositionAndRotation(w.position() + 2.0f * transform().up(), w.rotation());
    } else {
        transform().SetPositionAndRotation(w.position(), w.rotation());
    }
    // Clears the fall speed gathered so far, which would otherwise carry on at the new place.
    m_gravity = 0.0f;
}

void TPSPlayer::SetPosition(float x, float y, float z) {
    eng::Transform* target = transform().parent() ? transform().parent() : &transform();
    target->SetPosition({x, y, z});
    m_gravity = 0.0f;
}

// Unlike the three-number form, this moves the player itself even under a parent. glm's quaternion
// takes w first, hence the changed order.
void TPSPlayer::SetPosition(float x, float y, float z, float rx, float ry, float rz, float rw) {
    transform().SetPositionAndRotation({x, y, z}, glm::quat(rw, rx, ry, rz));
    m_gravity = 0.0f;
}

}  // namespace vornet
