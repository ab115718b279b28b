#include "src/player/TPSPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "src/appearance/PlayerModel.h"
#include "src/audio/SoundMgr.h"
#include "src/core/SaveData.h"
#include "src/core/VariableMgr.h"
#include "src/player/AoiAnimationEvent.h"
#include "src/player/CameraMode.h"
#include "src/player/FootStep.h"
#include "src/player/OrbitCam.h"
#include "src/player/Pad.h"
#include "src/player/PlayerTalk.h"
#include "src/player/TalkUI.h"

namespace vornet {

namespace {

struct CapsulePreset {
    glm::vec3 center;
    float height;
};
constexpr CapsulePreset kCapsules[3] = {
    {{0.0f, 1.0f, 0.0f}, 1.4f},  // standing
    {{0.0f, 0.7f, 0.0f}, 0.5f},  // crouching
    {{0.0f, 1.2f, 0.0f}, 0.8f},  // grabbing, or crouch-walking in female costume 13
};

constexpr float kWalkSpeed = 6.0f, kPushSpeed = 5.0f, kFastSpeed = 10.0f, kFastDash = 16.0f;
constexpr float kJump = 0.2f, kSuperJump = 0.4f, kHop = 0.25f;
constexpr float kSkin = 0.02f;                        // the gap kept to walls
constexpr float kJumpDecay = 0.3f, kGravity = 0.15f;  // per physics step, times the step

SoundMgr* Sounds() {
    eng::GameObject* g = VariableMgr::soundMgr.get();
    return g ? g->GetComponent<SoundMgr>() : nullptr;
}

}  // namespace

unsigned TPSPlayer::DefaultGroundMask() {
    return (1u << 13) | (1u << 17) | (1u << 19) | (1u << 15);
}

glm::vec3 TPSPlayer::GetHeadPosition() const {
    if (eng::GameObject* h = PositionHead.get()) return h->transform().position();
    return transform().position() + glm::vec3(0.0f, 1.5f, 0.0f);
}

bool TPSPlayer::IsCar() const {
    return transform().parent() != nullptr;
}

int TPSPlayer::FaceAccessory() const {
    return SaveData::GenderNo == 1 ? SaveData::MeganeNo_Male : SaveData::MeganeNo_Female;
}
int TPSPlayer::HeadAccessory() const {
    return SaveData::GenderNo == 1 ? SaveData::HatNo_Male : SaveData::HatNo_Female;
}
int TPSPlayer::BodyAccessory() const {
    return SaveData::GenderNo == 1 ? SaveData::BodyNo_Male : SaveData::BodyNo_Female;
}
int TPSPlayer::Costume() const {
    return SaveData::GenderNo == 1 ? SaveData::CostumeNo_Male : SaveData::CostumeNo_Female;
}

void TPSPlayer::AnimFloat(const char* name, float v) {
    if (auto* a = anim.get()) a->SetFloat(name, v);
}
void TPSPlayer::AnimBool(const char* name, bool v) {
    if (auto* a = anim.get()) a->SetBool(name, v);
}
bool TPSPlayer::AnimGetBool(const char* name) const {
    auto* a = anim.get();
    return a && a->GetBool(name);
}
void TPSPlayer::AnimTrigger(const char* name) {
    if (auto* a = anim.get()) a->SetTrigger(name);
}

void TPSPlayer::ZeroPad() {
    Pad::values.m_InputX = Pad::values.m_InputY = 0.0f;
    Pad::values.m_RotationX = Pad::values.m_RotationY = 0.0f;
}

void TPSPlayer::Awake() {
    CollisionLayerMask = DefaultGroundMask();
    VariableMgr::PlayerScript = this;
}

void TPSPlayer::Start() {
    // The body is built here rather than on waking, once the world builder has wired the model
    // holder and the registry has put the player at its saved place.
    if (PlayerModel* m = m_PlayerModel.get())
        if (m->Create(&gameObject(), SaveData::GenderNo, Costume()))
            PositionHead = m->GetHeadTransform();
    m_col = GetComponent<eng::CapsuleCollider>();
    m_rigidbody = GetComponent<eng::Rigidbody>();
    VariableMgr::PlayerScript = this;
    RefreshComponent();
    bGround = true;
    cameraObject = scene().FindWithTag("MainCamera");
    if (OrbitCam* cam = m_OrbitCom.get()) cam->ForceFollowBehind();
}

void TPSPlayer::OnDestroy() {
    if (VariableMgr::PlayerScript.get() == this) VariableMgr::PlayerScript.reset();
}

bool TPSPlayer::NeedsRefresh() const {
    // A body that is there but has no animator is being replaced. Without any body (a run
    // without the generated characters) the player walks as the stand-in figure.
    PlayerModel* m = m_PlayerModel.get();
    return m && m->model && !anim;
}

void TPSPlayer::RefreshComponent() {
    g_speed = 0.0f;
    bDashF = bCameraFlag = bBloodF = DokidokiF = PickFlag = false;
    bVehicleF = bPoolF = bSitF = bBedF = IncineratorF = CashRegisterF = false;
    CashRegisterObj.reset();
    VendingMachineObj.reset();
    VehicleObj.reset();
    if (OrbitCam* cam = m_OrbitCom.get()) {
        cam->FollowBehind = false;
        cam->FollowRotationOffset = 0.0f;
    }
    OnRelease();
    eng::log::Info("RefreshComponent");
    PlayerModel* m = m_PlayerModel.get();
    anim = m ? m->GetAnimator<eng::anim::Animator>() : nullptr;
    if (eng::GameObject* body = m ? m->model.get() : nullptr)
        if (!body->GetComponent<AoiAnimationEvent>()) body->AddComponent<AoiAnimationEvent>();
    SetRenderers(!bDeadFlag);
    if (m && m->model) PositionHead = m->GetHeadTransform();
    FindBodyParts();
    animstate = anim ? std::string(anim->CurrentStateName(0)) : std::string();
    CollisionNo = -1;  // take the standing capsule whatever the last one was
    CollisionChange(0);
    ZeroPad();
}

void TPSPlayer::FindBodyParts() {
    PlayerModel* m = m_PlayerModel.get();
    eng::GameObject* body = m ? m->model.get() : nullptr;
    auto find = [body](const char* name, bool inactive) {
        return body ? body->FindDeep(name, inactive) : nullptr;
    };
    rightHandObj = find("RightHand", false);
    leftHandObj = find("LeftHand", false);
    // The triggers are off while the player is dead or riding: found all the same.
    rightFootObj = find(FootStep::kRightName, true);
    leftFootObj = find(FootStep::kLeftName, true);
    // A body made without footstep triggers gets them at its foot bones.
    if (!rightFootObj)
        if (eng::GameObject* bone = find("RightFoot", true))
            rightFootObj = FootStep::AddTo(*bone, FootStep::kRightName, *this);
    if (!leftFootObj)
        if (eng::GameObject* bone = find("LeftFoot", true))
            leftFootObj = FootStep::AddTo(*bone, FootStep::kLeftName, *this);
    SwitchFootStep(!bDeadFlag && !IsCar() && WeponNo != 11);
}

void TPSPlayer::CollisionChange(int no) {
    if (no == CollisionNo) return;
    eng::CapsuleCollider* body = m_col.get();
    if (body && no >= 0 && no < 3) {
        body->SetCenter(kCapsules[no].center);
        body->SetHeight(kCapsules[no].height);
    }
    if (eng::CapsuleCollider* look = LookCollider.get(); look && body) {
        look->SetCenter(body->center());
        look->SetHeight(body->height());
        look->SetRadius(body->radius());
    }
    CollisionNo = no;
}

void TPSPlayer::Update() {
    if (NeedsRefresh()) {
        RefreshComponent();
        return;
    }
    if (auto* a = anim.get()) {
        animstate = std::string(a->CurrentStateName(0));
        const float speed = FaceAccessory() == 1 ? 2.0f : 1.0f;
        if (a->speed != speed) a->speed = speed;
    }
    if (bDeadFlag) {
        ZeroPad();
        return;
    }
    // Grabs, ball throws and dragged bodies come with the actions.
    if (const eng::Input* in = engine().GetSystem<eng::Input>()) PollGamePad(*in, *this);
}

void TPSPlayer::FixedUpdate() {
    if (NeedsRefresh()) {
        RefreshComponent();
        return;
    }
    if (IsCar()) {
        AnimFloat("speed", 0.0f);
        if (OrbitCam* cam = m_OrbitCom.get()) cam->bAutoFollow = Pad::values.bPressY;
        return;
    }
    const float dt = time().fixedDeltaTime;
    if (m_MutekiCount > 0.0f) m_MutekiCount -= dt;
    if (bDeadFlag) {
        ZeroPad();
        // The menu closes with the death; bTalkF is cleared too, so that after a revival the
        // controls are not answering a menu that is no longer there.
        if (TalkUI* ui = talkui.get(); ui && ui->IsActive()) ui->OffDispUI();
        bTalkF = false;
        return;
    }
    Move(dt);
}

void TPSPlayer::Probe(float above, float length) {
    eng::Transform& t = transform();
    const glm::vec3 p = t.position();
    auto hit = eng::PhysicsOf(*this).Raycast(p + glm::vec3(0.0f, above, 0.0f), {0.0f, -1.0f, 0.0f},
                                             length, CollisionLayerMask);
    bGround = hit.has_value();
    if (hit) t.SetPosition({p.x, hit->point.y, p.z});
}

glm::vec3 TPSPlayer::Unblocked(glm::vec3 step) const {
    // The rigid body does not push a moved transform out of what it walked into, so the body
    // capsule is swept along the step first: at a wall it stops just short and slides along
    // it. Hits facing mostly up are ground (slopes, stairs), which the probes handle.
    const eng::CapsuleCollider* body = m_col.get();
    if (!body) return step;
    const float r = body->radius() - kSkin;
    const glm::vec3 c = transform().position() + body->center();
    const float half = std::max(0.0f, body->height() * 0.5f - body->radius());
    glm::vec3 from[2] = {c - glm::vec3(0.0f, half, 0.0f), c + glm::vec3(0.0f, half, 0.0f)};
    glm::vec3 moved{0.0f};
    eng::PhysicsWorld& physics = eng::PhysicsOf(*this);
    for (int slide = 0; slide < 2; ++slide) {
        const float len = glm::length(step);
        if (len < 1e-6f) break;
        const glm::vec3 d = step / len;
        std::optional<eng::RaycastHit> nearest;
        for (const glm::vec3& o : from) {
            auto hit = physics.SphereCast(o + moved, r, d, len + kSkin, CollisionLayerMask);
            if (hit && hit->normal.y < 0.5f && (!nearest || hit->distance < nearest->distance))
                nearest = hit;
        }
        if (!nearest) return moved + step;
        const float allowed = std::max(0.0f, nearest->distance - kSkin);
        moved += d * allowed;
        glm::vec3 n(nearest->normal.x, 0.0f, nearest->normal.z);
        if (glm::length(n) < 1e-5f) break;
        n = glm::normalize(n);
        step -= d * allowed;
        step -= n * glm::dot(step, n);
    }
    return moved;
}

void TPSPlayer::SetSpeedParameters(float& s) {
    AnimFloat("speed", s);
    // The speed parameter is written first: the crouch factor changes only the distance.
    int preset = 0;
    if (animstate == "crouch") {
        if (SaveData::GenderNo == 0 && Costume() == 13) {
            s *= 1.5f;
            preset = 2;
        } else {
            s *= 0.4f;
            preset = 1;
        }
    }
    CollisionChange(preset);
    AnimBool("ground", bGround);
    if (s > 0.1f) {
        for (const char* seat : {"bSit", "bBed"})
            if (AnimGetBool(seat)) {
                StateWalk = 0;
                AnimBool(seat, false);
            }
    }
}

void TPSPlayer::Move(float dt) {
    eng::Transform& t = transform();
    if (eng::Rigidbody* rb = m_rigidbody.get()) rb->SetVelocity(glm::vec3(0.0f));

    // Seated, the player stays on the seat's anchor: no climb, no fall, no probe.
    if (m_Seat == Seat::None) {
        m_jump = m_jump > 0.0f ? m_jump - kJumpDecay * dt : 0.0f;
        if (!bPoolF) m_gravity += kGravity * dt;
        const float dy = m_jump - m_gravity;
        Probe(1.1f, 1.2f);
        if (bGround) m_gravity = 0.0f;
        t.SetPosition(t.position() + glm::vec3(0.0f, dy, 0.0f));
    }

    glm::vec3 input(Pad::values.m_InputX, 0.0f, Pad::values.m_InputY);
    m_velocity = input;
    float mag = glm::length(input);
    if (Pad::values.bPressY && bGround && !PickFlag && mag > 0.5f && WeponNo == 0) {
        input *= 0.5f / mag;
        mag = 0.5f;
    }
    float s = WeponNo == 15 ? mag * 0.4f : mag;
    SetSpeedParameters(s);
    if (m_Seat != Seat::None && HoldSeat(s)) {
        g_speed = 0.0f;
        return;
    }

    // The movement frame is the camera's heading, without its pitch.
    glm::vec3 dir{0.0f};
    if (eng::GameObject* cam = cameraObject.get()) {
        const glm::quat flat = eng::math::Euler(0.0f, cam->transform().eulerAngles().y, 0.0f);
        dir = input.x * (flat * glm::vec3(1, 0, 0)) + input.z * (flat * glm::vec3(0, 0, 1));
    } else {
        dir = input;
    }

    float v = kWalkSpeed;
    if (PickFlag) {
        CollisionChange(2);
        v = kPushSpeed;
    }
    if (WeponNo == 11 || FaceAccessory() == 1 || m_bBigMode) v = bDashF ? kFastDash : kFastSpeed;
    g_speed = StateWalk == 2 ? 0.0f : s * v;

    if (glm::length(dir) > 0.1f) {
        glm::vec3 step = dir * g_speed;
        step.y = 0.0f;
        t.SetPosition(t.position() + Unblocked(step * dt));
    }
    FaceTalkPartner(dir);
    if (IsGrabGun()) {
        const float yaw = cameraObject ? cameraObject->transform().localEulerAngles().y : 0.0f;
        AnimFloat("angle",
                  eng::math::WrapAngle(std::atan2(dir.z, dir.x) * 57.29578f + yaw - 90.0f));
    } else if (glm::length(dir) > 0.1f) {
        glm::vec3 flatDir(dir.x, 0.0f, dir.z);
        if (glm::length(flatDir) > 1e-4f) {
            const glm::quat to = eng::math::LookRotation(glm::normalize(flatDir));
            t.SetRotation(glm::slerp(t.rotation(), to, glm::clamp(rotateSpeed * dt, 0.0f, 1.0f)));
        }
    }
    if (bGround && m_jump <= 0.0f) {
        // The snap keeps the ground flag of the first probe: it only settles the height.
        const bool ground = bGround;
        Probe(1.0f, 1.4f);
        bGround = ground;
    }
    if (t.position().y < kFallLimit) {
        m_gravity = 0.0f;
        t.SetPosition(kFallBackPlace);
    }
}

void TPSPlayer::OnJump_A() {
    if (bTalkF) {
        OnTalk(0);
        return;
    }
    if (IsCar()) return;               // the ridden vehicle's jump comes with riding
    if (m_Seat != Seat::None) return;  // seated, walking stands up first
    if (SaveData::GenderNo == 0 && Costume() == 13 && animstate == "crouch") {
        m_jump = kHop;
        m_gravity = 0.0f;
        return;
    }
    bool silent = false;
    if (bInfiniteJump || WeponNo == 7 || BodyAccessory() == 22 || BodyAccessory() == 23) {
        bGround = true;
        silent = true;
    } else if (!bGround) {
        return;
    }
    StateWalk = 0;
    if (WeponNo == 0) AnimTrigger("JumpTrigger");
    m_jump = (bSuperJump || HeadAccessory() == 9 || m_bBigMode) ? kSuperJump : kJump;
    m_gravity = 0.0f;
    if (!silent)
        if (SoundMgr* s = Sounds()) s->jump(transform().position());
}

void TPSPlayer::OnAttack_B() {
    if (bTalkF) OnTalk(1);
}

void TPSPlayer::OnCrouch_X() {
    if (bTalkF) {
        OnTalk(2);
        return;
    }
    // A held item's action; the gift is given only to a student. The other uses of X (grabs,
    // the shooting mode) come with the actions.
    if (WeponNo != 0 && !bDeadFlag) {
        if (WeponNo == 17 && !(playerTalk && playerTalk->IsStudent())) return;
        AnimTrigger("SlashTrigger");
        AnimBool("bAttackFlag", true);
        StateWalk = 0;
        return;
    }
    // With empty hands on the ground X crouches or stands up.
    if (bDeadFlag || WeponNo != 0 || PickFlag || !bGround || m_Seat != Seat::None) return;
    AnimTrigger("CrouchTrigger");
    StateWalk = 0;
}

void TPSPlayer::AnimDash_Start() {
    bDashF = true;
    if (SoundMgr* s = Sounds()) s->go(transform().position());
}

void TPSPlayer::AnimDokidoki_End() {
    DokidokiF = false;
    AnimBool("bDokidoki", false);
}

void TPSPlayer::Inspect(eng::Inspector& in) const {
    in.Field("bDeadFlag", bDeadFlag);
    in.Field("bGround", bGround);
    in.Field("m_MutekiCount", m_MutekiCount);
    in.Field("CollisionNo", CollisionNo);
    in.Field("crouch", animstate == "crouch");
    in.Field("animstate", animstate);
    in.Field("WeponNo", WeponNo);
    in.Field("g_speed", g_speed);
    // The body's walking speed parameter, as the animator holds it.
    in.Field("speed", anim ? anim->GetFloat("speed") : 0.0f);
    in.Field("m_velocity", m_velocity);
    in.Field("m_jump", m_jump);
    in.Field("m_gravity", m_gravity);
    in.Field("StateWalk", StateWalk);
    in.Field("rotateSpeed", rotateSpeed);
    in.Field("bInfiniteJump", bInfiniteJump);
    in.Field("bSuperJump", bSuperJump);
    in.Field("bDashF", bDashF);
    in.Field("m_bDash", m_bDash);
    in.Field("bPoolF", bPoolF);
    in.Field("bSitF", bSitF);
    in.Field("bBedF", bBedF);
    in.Field("seat", m_Seat);
    in.Field("PositionSit", PositionSit);
    in.Field("PositionBed", PositionBed);
    in.Field("bVehicleF", bVehicleF);
    in.Field("DressChangeF", DressChangeF);
    in.Field("HairChangeF", HairChangeF);
    in.Field("IncineratorF", IncineratorF);
    in.Field("VendingMachineF", VendingMachineF);
    in.Field("CashRegisterF", CashRegisterF);
    in.Field("bTalkF", bTalkF);
    in.Field("GiftNo", GiftNo);
    in.Field("bBloodF", bBloodF);
    in.Field("IsGamePad", IsGamePad);
    in.Field("LocationNo", LocationNo);
    in.Field("head", GetHeadPosition());
    in.Field("bodyShown", BodyShown());
    in.Field("rightFootObj", rightFootObj);
    in.Field("leftFootObj", leftFootObj);
}

}  // namespace vornet
