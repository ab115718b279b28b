/*
 * Brings a student character into the world and keeps its body, costume, held item and places in
 * step with the world record. Create comes first: it looks up the data, dresses the character and
 * finds the seat, home and club that the Warp methods use later. Dress serves both Create and
 * ChangeCostume, and each call links the movement engine and the item holder to the current model
 * again. Death and destruction are passed on to the record.
 */
#include "src/behaviour/GirlAI.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "src/appearance/NpcLook.h"
#include "src/appearance/NpcModel.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/behaviour/WorldRecord.h"
#include "src/core/SaveData.h"
#include "src/core/VariableMgr.h"
#include "src/world/FixedPositions.h"
#include "src/world/PositionMgr.h"

namespace vornet {

// Returns false with nothing changed when `no` has no data. The order of the steps matters:
// aiEngine is set before Dress, which hands it the animator and agent; Dress sets m_Weapon before
// the item is created; ClubNo is set before InitAnimation copies it to the animator.
bool GirlAI::Create(int no, int WeaponNo, int cosNo) {
    const Student::StudentData* data = world_record::Data(no);
    if (!data) {
        eng::log::Warn("GirlAI.Create: character {} has no data", no);
        return false;
    }
    aiEngine = GetComponent<AIEngine>();
    m_Index = no;
    created_ = true;
    VariableMgr::StudentCreateFlag[std::size_t(no)] = true;

    if (VornetSaveData* rec = world_record::Current()) {
        if (data->GenderNo != 0)
            rec->StudentCostumeMale[std::size_t(no)] = cosNo;
        else
            rec->StudentCostumeFemale[std::size_t(no)] = cosNo;
    }

    // Seat and chair are found by the data's StudentNo, the home place by the character number.
    // Without a PositionMgr, warps to these places move nothing.
    PositionMgr* places = world_record::Places();
    if (places) SeatObj = places->GetSeatObj(data->StudentNo);
    Dress(*data, cosNo);
    if (StudentWeapon* w = m_Weapon.get()) w->CreateItem(this, WeaponNo);
    MyChair = StudentChair::OfSeat(scene(), data->StudentNo);
    if (SeatObj) SeatPos = SeatObj->transform().position();
    if (places) HomeObj = places->AppearObj(m_Index);
    ClubNo = data->ClubNo;
    ClubObj = places ? places->ClubObj(ClubNo, data->ClubIndex) : nullptr;
    // The club costume is read now, while the world comes in, not at 15:00 on arrival.
    if (auto* npc = GetComponent<NpcModel>()) npc->Preload(ClubCostume(ClubNo, cosNo));
    InitAnimation();
    if (AIEngine* e = aiEngine.get()) {
        e->SetTargetObj(SeatObj.get());
        e->SetNode(Node::Stop);
    }
    target_ = SeatObj;
    return true;
}

void GirlAI::Dress(const Student::StudentData& data, int costume) {
    NpcStyle st{costume,        data.meganeno, data.hatno, data.bodyno,  data.HairNo,
                data.HairColor, data.FaceNo,   m_Index,    data.GenderNo};
    const bool dressed = DressNpc(gameObject(), st) != nullptr;
    // The engine walks the agent and animates the model built just now (a costume change
    // brings a new animator).
    auto* model = GetComponent<NpcModel>();
    eng::anim::Animator* animator = model ? model->GetAnimator<eng::anim::Animator>() : nullptr;
    if (AIEngine* e = aiEngine.get()) e->SetAI(animator, GetComponent<eng::NavMeshAgent>());
    // The item holder sits where the model's events arrive: on the animator's object, or on
    // the student itself when it has no model.
    eng::GameObject& holder = animator ? animator->gameObject() : gameObject();
    // Dressing again on the same object reuses its component. A new animator object gets its own,
    // and m_Weapon moves to it.
    StudentWeapon* w = holder.GetComponent<StudentWeapon>();
    m_Weapon = w ? w : holder.AddComponent<StudentWeapon>();
    // The simple figure stands in when DressNpc returns null; otherwise it is hidden so that two
    // bodies are not drawn.
    if (auto* fig = GetComponent<CharacterFigure>()) {
        if (!dressed) fig->SetLook(data.GenderNo, data.HairColor);
        fig->SetDrawn(!dressed);
    }
    CostumeNo = costume;
}

// Index 10 gives 10 % 5 == 0 and goes to the morning line; index 12 gives 2 and goes to its seat,
// or stays put without one.
void GirlAI::WarpStartPos() {
    if (m_Index % 5 != 0) {
        if (SeatObj)
            WarpCharacter(gameObject(), SeatObj->transform().position(),
                          SeatObj->transform().rotation());
        return;
    }
    // Every fifth student starts in one of the two lines in front of the school.
    glm::vec3 p = world::MorningLinePosition(m_Index);
    WarpCharacter(gameObject(), p, eng::math::Euler(0, 180, 0));
}

void GirlAI::WarpHomePos() {
    if (HomeObj)
        WarpCharacter(gameObject(), HomeObj->transform().position(),
                      HomeObj->transform().rotation());
    // In story mode the flag is cleared even when there was no home object to move to.
    VornetSaveData* rec = world_record::Current();
    if (rec && SaveData::IsStoryMode()) rec->bStudentHomeFlag[std::size_t(m_Index)] = false;
}

void GirlAI::WarpSavePos() {
    // Both stay unset until SavedPlace fills them, so they are used only when it returns true.
    glm::vec3 p;
    glm::quat r;
    if (world_record::SavedPlace(m_Index, p, r))
        WarpCharacter(gameObject(), p, r);
    else
        WarpStartPos();
}

void GirlAI::WarpClubPos() {
    if (ClubObj)
        WarpCharacter(gameObject(), ClubObj->transform().position(),
                      ClubObj->transform().rotation());
}

// DeadFlag is left alone, so this reset does not let OnDead run a second time.
void GirlAI::InitFlag() {
    ShockFlag = false;
    LockPlayerFlag = false;
    state = StateType::Normal;
}

void GirlAI::InitAnimation() {
    for (const char* b : {"bFight", "shock", "sit", "bTalk", "bClub"})
        AnimBool(b, false);
    AnimInt("ClubNo", ClubNo);
    if (eng::anim::Animator* a = Anim()) a->SetFloat("speed", 0.0f);
}

void GirlAI::ChangeCostume(int no) {
    const Student::StudentData* data = world_record::Data(m_Index);
    if (!data || !created_) return;
    VornetSaveData* rec = world_record::Current();
    // The record decides what counts as a change; CostumeNo stands in when there is no record.
    // Asking for the stored costume rebuilds nothing.
    const int stored = rec ? (data->GenderNo != 0 ? rec->StudentCostumeMale[std::size_t(m_Index)]
                                                  : rec->StudentCostumeFemale[std::size_t(m_Index)])
                           : CostumeNo;
    if (no == stored) return;
    // Read before Dress, which may point m_Weapon at a new holder; SetHair gives that holder the
    // number.
    WeaponNoBuf = GetWeaponNo();
    if (rec) {
        if (data->GenderNo != 0)
            rec->StudentCostumeMale[std::size_t(m_Index)] = no;
        else
            rec->StudentCostumeFemale[std::size_t(m_Index)] = no;
    }
    // Dressing applies hair, colour and face at once; the item comes back 0.1 s later.
    Dress(*data, no);
    // A new animator has none of these parameters written yet, the club number included.
    InitAnimation();
    Invoke([this] { SetHair(); }, kSetHairSeconds, "SetHair");
}

// Restores the held item, not the hair, which Dress has already applied.
void GirlAI::SetHair() {
    if (StudentWeapon* w = m_Weapon.get()) w->CreateItem(this, WeaponNoBuf);
}

// Never returns null: without a model or a head it gives the student's own object.
eng::GameObject* GirlAI::GetTransHead() const {
    auto* model = GetComponent<NpcModel>();
    eng::GameObject* head = model ? model->GetHeadTransform() : nullptr;
    return head ? head : &gameObject();
}

bool GirlAI::OnDead(glm::vec3 /*velo*/) {
    if (DeadFlag || !created_) return false;
    // Set before Kill, so a call arriving during it is refused; OnDestroy later passes the flag to
    // Leave.
    DeadFlag = true;
    const Student::StudentData* data = world_record::Data(m_Index);
    world_record::Kill(*this, m_Index, data ? data->GenderNo : 0);
    return true;
}

void GirlAI::OnDestroy() {
    // A student whose Create failed has nothing to leave.
    if (created_) world_record::Leave(m_Index, DeadFlag);
}

eng::GameObject* GirlAI::Place() const {
    return target_.get();
}

// Looked up on each call, because a costume change can replace the animator.
eng::anim::Animator* GirlAI::Anim() const {
    auto* model = GetComponent<NpcModel>();
    return model ? model->GetAnimator<eng::anim::Animator>() : nullptr;
}

void GirlAI::AnimBool(const char* name, bool v) {
    if (eng::anim::Animator* a = Anim()) a->SetBool(name, v);
}

void GirlAI::AnimInt(const char* name, int v) {
    if (eng::anim::Animator* a = Anim()) a->SetInteger(name, v);
}

void GirlAI::AnimTrigger(const char* name) {
    if (eng::anim::Animator* a = Anim()) a->SetTrigger(name);
}

int GirlAI::Random(int lo, int hiInclusive) {
    // The upper bound is passed one higher so that hiInclusive can come up: Random(0, 2) calls
    // Range(0, 3).
    return engine().random().Range(lo, hiInclusive + 1);
}

void GirlAI::Inspect(eng::Inspector& in) const {
    in.Field("state", state);
    in.Field("m_Index", m_Index);
    in.Field("WeaponNoBuf", WeaponNoBuf);
    in.Field("ShockFlag", ShockFlag);
    in.Field("LockPlayerFlag", LockPlayerFlag);
    in.Field("DeadFlag", DeadFlag);
    in.Field("ClubNo", ClubNo);
    in.Field("TaskCount", TaskCount);
    in.Field("HomeObj", HomeObj);
    in.Field("ClubObj", ClubObj);
    in.Field("SenseiObj", SenseiObj);
    in.Field("GiftObj", GiftObj);
    in.Field("SeatPos", SeatPos);
    in.Field("WeaponNo", GetWeaponNo());
    in.Field("CostumeNo", CostumeNo);
    in.Field("bagOnChair", IsBagDisp());
    in.Field("MyChair", MyChair);
    in.Field("pos", transform().position());
    const eng::GameObject* at = target_.get();
    in.Field("place", at ? at->name().c_str() : nullptr);
    ai.Inspect(in);
}

}  // namespace vornet
