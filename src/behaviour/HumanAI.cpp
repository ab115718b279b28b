/*
 * Gives a character its eyes: how far the player is, whether the player is in view, and whether a
 * body is. Cal stores the distance that IsLockPlayer and IsSenseFrame compare, so a stale value
 * misleads both. Sight of the player narrows from distance to cone to a single ray, while the
 * search for bodies swings one ray from side to side over time. The swing and the last body seen
 * belong to each owner; the body count is shared by all and switches the search on.
 */
#include "src/behaviour/HumanAI.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "src/behaviour/Shitai.h"
#include "src/core/VariableMgr.h"
#include "src/platform/ProcessState.h"

namespace vornet {

HumanAIState HumanAI::processWide;

namespace {

// Assigning to the object in place keeps the DeadCount reference in the header valid, as it refers
// to a member of this very object.
const ProcessState kReset{[] { HumanAI::processWide = {}; }};

constexpr float kEyeHeight = 1.5f;  // a player without a head part sees from here
constexpr float kSweepDown = 0.2f;

eng::PhysicsWorld& PhysicsOf(const eng::Transform& t) {
    return t.gameObject().scene().System<eng::PhysicsWorld>();
}

float FrameTime(const eng::Transform& t) {
    return t.gameObject().scene().engine().time().deltaTime;
}

}  // namespace

// Without a player the last distance stays in place.
void HumanAI::Cal(const eng::Transform& trans) {
    if (eng::GameObject* p = VariableMgr::PlayerObj.get())
        PlayerDistance = glm::distance(p->transform().position(), trans.position());
}

glm::vec3 HumanAI::PlayerHead(eng::GameObject& player) {
    // The deep search runs only when the player object changes. A player without a "Head" is
    // remembered too and gets the point kEyeHeight above its root.
    if (headOf_.get() != &player) {
        headOf_ = &player;
        head_ = player.FindDeep("Head");
    }
    if (eng::GameObject* h = head_.get()) return h->transform().position();
    return player.transform().position() + glm::vec3(0.0f, kEyeHeight, 0.0f);
}

bool HumanAI::IsLockPlayer(const eng::Transform& headtrans, float EyeDistance) {
    eng::GameObject* player = VariableMgr::PlayerObj.get();
    if (!player) return false;
    if (!(PlayerDistance < EyeDistance)) return false;
    const glm::vec3 eye = headtrans.position();
    const glm::vec3 direction = PlayerHead(*player) - eye;
    const float length = glm::length(direction);
    // Keeps the division below from running on a zero length when the eye and the head coincide.
    if (!(length > 0.0f)) return false;
    // The cone before the ray: the same answer, and no ray for those looking away.
    const float dot = std::clamp(glm::dot(direction / length, headtrans.forward()), -1.0f, 1.0f);
    // A dot of 0.8 is about 37 degrees and passes; 0.6 is about 53 and fails. The clamp keeps
    // rounding from pushing acos outside its domain.
    if (!(std::acos(dot) * eng::math::kRad2Deg < kFieldOfView)) return false;
    auto hit = PhysicsOf(headtrans).Raycast(eye, direction, EyeDistance,
                                            unsigned(VariableMgr::LayerMaskPlayer));
    return hit && hit->gameObject && hit->gameObject->tag() == "LookPlayer";
}

void HumanAI::SetShitaiInfo(eng::GameObject* obj) {
    ShitaiObj = obj;
    if (!obj) {
        // ShitaiPos keeps its old value here, so check ShitaiNo before using it.
        ShitaiNo = kNotABody;
        return;
    }
    ShitaiPos = obj->transform().position();
    const Shitai* s = obj->GetComponent<Shitai>();
    ShitaiNo = s ? s->GetNo() : kNotABody;
}

bool HumanAI::IsLockShitai(const eng::Transform& HeadT, float EyeDistance) {
    if (DeadCount == 0) return false;
    LookCount += FrameTime(HeadT);
    if (LookCount > kSweepSeconds) {
        LookCount = 0.0f;
        bLookFlag = !bLookFlag;
    }
    const glm::vec3 base = HeadT.forward() - kSweepDown * HeadT.up();
    const glm::vec3 side = bLookFlag ? -HeadT.right() : HeadT.right();
    // LookCount is both timer and blend: at 0 the ray points ahead and slightly down, at 0.5
    // halfway to the side. Past kSweepSeconds it starts from the middle again toward the other
    // side.
    const glm::vec3 dir = base + (side - base) * LookCount;
    auto hit = PhysicsOf(HeadT).Raycast(HeadT.position(), dir, EyeDistance,
                                        unsigned(VariableMgr::LayerMaskShitai));
    if (!hit || !hit->gameObject || hit->gameObject->tag() != "LookShitai") return false;
    ShitaiPos = hit->point;
    if (const Shitai* s = hit->gameObject->GetComponent<Shitai>()) {
        ShitaiObj = hit->gameObject;
        ShitaiNo = s->GetNo();
    }
    return true;
}

bool HumanAI::IsSenseFrame(std::int64_t frameCount, int slot) const {
    // At distance 45 every 4th frame counts, so slot 3 looks on frames 1, 5 and 9.
    const int every = PlayerDistance < kSenseNear ? 1 : PlayerDistance < kSenseFar ? 4 : 8;
    return ((frameCount + slot) % every + every) % every == 0;
}

void HumanAI::Inspect(eng::Inspector& in) const {
    in.Field("ShitaiNo", ShitaiNo);
    in.Field("ShitaiPos", ShitaiPos);
    in.Field("LookCount", LookCount);
    in.Field("bLookFlag", bLookFlag);
    in.Field("PlayerDistance", PlayerDistance);
    in.Field("ShitaiObj", ShitaiObj);
    in.Field("DeadCount", DeadCount);
}

}  // namespace vornet
