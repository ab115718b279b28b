// The student's social states (started by the player's actions), the club activities and the
// alarm states' entry points, and the console's way in by operation name.
#include <utility>

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "src/appearance/NpcModel.h"
#include "src/audio/SoundMgr.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/WorldRecord.h"
#include "src/core/MakerMgr.h"
#include "src/core/VariableMgr.h"

namespace vornet {

namespace {
constexpr int kHeartMarker = 2;
constexpr float kHeartHeight = 0.5f;

constexpr float kKissReach = 0.35f;  // the player stands this far in front for a kiss

// The heart above the head (above the root when the student has no model).
void Heart(GirlAI& who) {
    MakerMgr* m = VariableMgr::makerMgr.get();
    if (!m) return;
    m->Add(kHeartMarker, *who.GetTransHead(), kHeartHeight);
}

// A copy of what `src` and its children draw, under `parent`, with their local poses.
eng::GameObject* CopyLooks(eng::Scene& scene, const eng::GameObject& src, eng::Transform& parent) {
    eng::GameObject* g = scene.CreateGameObject(src.name(), &parent);
    // The layer comes from the parent, and the recursion hands it down, so the whole copy ends up
    // on the layer of the hand that holds it. Only mesh renderers are copied; colliders and
    // scripts of the source stay behind.
    g->SetLayer(parent.gameObject().layer());
    g->transform().SetLocalPosition(src.transform().localPosition());
    g->transform().SetLocalRotation(src.transform().localRotation());
    g->transform().SetLocalScale(src.transform().localScale());
    if (const auto* r = src.GetComponent<eng::MeshRenderer>())
        g->AddComponent<eng::MeshRenderer>(r->mesh, r->material);
    for (const eng::Transform* ch : src.transform().children())
        CopyLooks(scene, ch->gameObject(), g->transform());
    return g;
}

// Who speaks a greeting and a goodbye, by student number: the boy's or the girl's list and
// the clip in it. Everyone else is silent.
struct Speaker {
    // Compared with StudentNo from the student's data, not with m_Index.
    int studentNo;
    bool boy;
    int clip;
};
constexpr Speaker kSpeakers[] = {
    {86, true, 1}, {88, false, 3}, {95, true, 2}, {98, true, 0}, {99, false, 1}};
}  // namespace

// Replaces whatever the student holds; null just takes the old gift away. The student holds a copy
// of the looks, so the object passed in is left as it is.
void GirlAI::SetGiftObj(eng::GameObject* obj) {
    if (GiftObj) scene().Destroy(GiftObj.get());
    GiftObj = {};
    if (!obj) return;
    StudentWeapon* w = m_Weapon.get();
    // Without a weapon component or a right hand the copy hangs on the student's own root.
    eng::GameObject* hand = w && w->RightHandTrans ? w->RightHandTrans.get() : &gameObject();
    GiftObj = CopyLooks(scene(), *obj, hand->transform());
}

void GirlAI::GotGiftAnimation() {
    if (GiftObj) scene().Destroy(GiftObj.get());
    GiftObj = {};
}

void GirlAI::TalkAnim() {
    AnimInt("TalkNo", Random(0, 3));
}

void GirlAI::OhayouAnimation() {
    Voice(true);
}

void GirlAI::ByeByeAnimation() {
    Voice(false);
}

// Picks the list by occasion and by the speaker's entry: for a hello, student 88 plays clip 3 of
// Clip_ohayou and student 95 plays clip 2 of Clip_ohayou_boy. Each number stands once in the
// table, so at most one clip plays. Without data or a sound manager nothing is heard.
void GirlAI::Voice(bool hello) {
    const Student::StudentData* data = world_record::Data(m_Index);
    eng::GameObject* mgr = VariableMgr::soundMgr.get();
    SoundMgr* sounds = mgr ? mgr->GetComponent<SoundMgr>() : nullptr;
    if (!data || !sounds) return;
    for (const Speaker& s : kSpeakers) {
        if (s.studentNo != data->StudentNo) continue;
        const auto& list = hello ? (s.boy ? sounds->Clip_ohayou_boy : sounds->Clip_ohayou)
                                 : (s.boy ? sounds->Clip_bye_boy : sounds->Clip_bye);
        sounds->PlayVoice(list, s.clip, transform().position());
    }
}

// The text "start" puts the player kKissReach in front of the student and turns the student's
// capsule off, so the two do not collide at that short distance. Any other text counts as the end
// and turns the capsule back on.
void GirlAI::AnimKiss(std::string_view text) {
    const bool start = text == "start";
    if (start)
        if (eng::GameObject* p = VariableMgr::PlayerObj.get())
            p->transform().SetPosition(transform().position() + transform().forward() * kKissReach);
    if (auto* body = GetComponent<eng::CapsuleCollider>()) body->SetEnabled(!start);
}

// The common way out of a social state, called by the timers below. The engine keeps its node; the
// next Update finds the state Normal and DayErrand gives the student a target again. A shocked
// student is left alone, so a timer that was still running cannot calm it.
void GirlAI::SetAINormal() {
    if (state == StateType::Normal || ShockFlag) return;
    LockPlayerFlag = false;
    for (const char* b : {"bFight", "bClub", "shock", "bTalk", "sit"})
        AnimBool(b, false);
    TaskCount = 0.0f;
    state = StateType::Normal;
    target_ = {};
}

// Refuses only a repeat. There is no IsAct test as in the errands, so a talk may cut into another
// social state.
bool GirlAI::State_Talk() {
    if (state == StateType::Talk) return false;
    TaskCount = 0.0f;
    state = StateType::Talk;
    AnimBool("bTalk", false);
    AnimBool("bClub", false);
    Engine(Node::Reaction);
    return true;
}

void GirlAI::EnterSocial(StateType to, Node n) {
    TaskCount = 0.0f;
    state = to;
    Engine(n);
}

// The number is set before the trigger, so the animator already has the right gesture when the
// transition fires. The callers use 0 for hello, 1 or 4 for goodbye, 2 for following, 3 for a kiss
// and 5 for a gift.
void GirlAI::Gesture(int no) {
    AnimInt("AisatsuNo", no);
    AnimTrigger("AisatsuTrigger");
}

// Clearing ShockFlag is what gets a shocked student moving again, since Update returns early while
// it is set. The callers set their state first; this changes only flags, target and engine.
void GirlAI::FollowPlayer() {
    for (const char* b : {"shock", "bTalk", "bClub"})
        AnimBool(b, false);
    ShockFlag = false;
    LockPlayerFlag = false;
    target_ = VariableMgr::PlayerObj;
    Engine(Node::Follow);
}

bool GirlAI::State_ToOhayou() {
    if (state == StateType::Hello) return false;
    EnterSocial(StateType::Hello, Node::Reaction);
    Gesture(0);
    // The greeting ends by timer; until then Hello counts as an act and keeps the day's errands
    // away.
    Invoke([this] { SetAINormal(); }, kHelloSeconds, "SetAINormal");
    return true;
}

// No timer ends this state: the student follows until another state replaces it or SetAINormal is
// called.
bool GirlAI::State_FollowMe() {
    if (state == StateType::FollowMe) return false;
    TaskCount = 0.0f;
    state = StateType::FollowMe;
    FollowPlayer();
    Gesture(2);
    return true;
}

bool GirlAI::State_Stop() {
    if (state == StateType::Stop) return false;
    TaskCount = 0.0f;
    state = StateType::Stop;
    // With the target cleared and Stop counting as an act, no errand starts until the state is
    // changed from elsewhere.
    target_ = {};
    Engine(Node::Stop);
    return true;
}

bool GirlAI::State_ByeBye() {
    if (state == StateType::ByeBye) return false;
    EnterSocial(StateType::ByeBye, Node::Reaction);
    const VornetSaveData* rec = world_record::Current();
    // The student recorded as LoverNo waves with gesture 1; everyone else, and every student when
    // there is no record, uses 4.
    Gesture(rec && rec->LoverNo == m_Index ? 1 : 4);
    Invoke([this] { SetAINormal(); }, kByeByeSeconds, "SetAINormal");
    return true;
}

void GirlAI::State_ToKiss() {
    if (state == StateType::Kiss) return;
    EnterSocial(StateType::Kiss, Node::Reaction);
    Gesture(3);
    Heart(*this);
    Invoke([this] { SetAINormal(); }, kKissSeconds, "SetAINormal");
}

bool GirlAI::State_CameraPose() {
    // Stricter than the other social states: a student who is following, shocked or watching the
    // player does not pose.
    if (state == StateType::FollowMe || state == StateType::CameraPose || ShockFlag ||
        LockPlayerFlag)
        return false;
    EnterSocial(StateType::CameraPose, Node::Reaction);
    AnimBool("bTalk", false);
    AnimBool("bClub", false);
    AnimInt("CameraNo", Random(0, 6));
    AnimTrigger("CameraTrigger");
    Invoke([this] { SetAINormal(); }, kCameraSeconds, "SetAINormal");
    return true;
}

// Like State_FollowMe this has no timer, so the student goes on following the player after the
// gift.
bool GirlAI::State_GotGift() {
    if (state == StateType::GotGift) return false;
    TaskCount = 0.0f;
    state = StateType::GotGift;
    FollowPlayer();
    Gesture(5);
    Heart(*this);
    return true;
}

// Swimming follows the player instead of chasing. A student at the club's place can start, because
// Club is no act, but one already in another activity has to leave that first. Work ends it beyond
// kPoolReach.
bool GirlAI::State_ClubSwim() {
    if (IsAct()) return false;
    AnimBool("bTalk", false);
    TaskCount = 0.0f;
    state = StateType::Club_Swim;
    target_ = VariableMgr::PlayerObj;
    Engine(Node::Follow);
    return true;
}

namespace {
// The ball clubs and karate run at the player and strike in range.
bool ClubChase(GirlAI& who, StateType to, float wind) {
    // The strike distances are set before the chase begins. Only the middle value differs: 0.4 for
    // soccer, 0.6 for basketball and karate. The callers have already done the guard, TaskCount
    // and the target.
    if (AIEngine* e = who.aiEngine.get()) {
        e->SetAttackDistance(1.0f, wind, 1.0f);
        e->SetNode(Node::Chase);
    }
    who.state = to;
    return true;
}
}  // namespace

// The IsAct guard also catches a repeat, since Club_Soccer is itself an act. Work sends the
// student back once the player is beyond kSoccerReach.
bool GirlAI::State_ClubSoccer() {
    if (IsAct()) return false;
    AnimBool("bTalk", false);
    TaskCount = 0.0f;
    target_ = VariableMgr::PlayerObj;
    return ClubChase(*this, StateType::Club_Soccer, 0.4f);
}

bool GirlAI::State_ClubBasket() {
    if (IsAct()) return false;
    AnimBool("bTalk", false);
    TaskCount = 0.0f;
    target_ = VariableMgr::PlayerObj;
    return ClubChase(*this, StateType::Club_Basket, 0.6f);
}

bool GirlAI::State_ClubKarate() {
    if (IsAct()) return false;
    AnimBool("bTalk", false);
    TaskCount = 0.0f;
    target_ = VariableMgr::PlayerObj;
    return ClubChase(*this, StateType::Club_Karate, 0.6f);
}

// The alarm states: entered, the student stops where it stands and waits; what each one does
// (crying, watching, reporting, guiding, fighting, phoning) belongs to the alarm behaviour.
bool GirlAI::StartAlarm(StateType to) {
    // An alarm may interrupt any other state, acts included; only a repeat or a dead student is
    // refused.
    if (state == to || DeadFlag) return false;
    TaskCount = 0.0f;
    state = to;
    target_ = {};
    if (AIEngine* e = aiEngine.get()) {
        e->SetTargetObj(nullptr);
        e->SetNode(Node::GotoMove);  // no target: it stands at once and stays standing
    }
    return true;
}

// The two alarms the player's talk relies on carry their flags: a shocked student, or one
// watching the player, is offered no talk.
bool GirlAI::State_Shock() {
    if (!StartAlarm(StateType::Shock)) return false;
    // Set only once the state was really entered. The flag outlasts the state: while it is set,
    // Update starts no errand and SetAINormal does nothing, until something such as FollowPlayer
    // clears it.
    ShockFlag = true;
    LockPlayerFlag = false;
    return true;
}
bool GirlAI::State_LockPlayer() {
    if (!StartAlarm(StateType::LockPlayer)) return false;
    // Makes State_CameraPose refuse; SetAINormal and FollowPlayer clear it again.
    LockPlayerFlag = true;
    return true;
}
bool GirlAI::State_ReportSensei() {
    return StartAlarm(StateType::ReportSensei);
}
bool GirlAI::State_MoveShitai() {
    return StartAlarm(StateType::MoveShitai);
}
bool GirlAI::State_Fight() {
    return StartAlarm(StateType::Fight);
}
bool GirlAI::State_Phone() {
    return StartAlarm(StateType::Phone);
}

// The result says whether the name is known, `changed` whether the operation took effect.
// "State_Talk" for a student already talking returns true with `changed` false; an unknown name
// returns false and leaves `changed` as it was.
bool GirlAI::CallState(GirlAI& who, std::string_view name, bool& changed) {
    using Op = bool (GirlAI::*)();
    static constexpr std::pair<std::string_view, Op> kOps[] = {
        {"State_ToClassRoom", &GirlAI::State_ToClassRoom},
        {"State_ToEat", &GirlAI::State_ToEat},
        {"State_ToHome", &GirlAI::State_ToHome},
        {"State_ToHomeRoom", &GirlAI::State_ToHomeRoom},
        {"State_ToMorning", &GirlAI::State_ToMorning},
        {"State_ClubSwim", &GirlAI::State_ClubSwim},
        {"State_ClubSoccer", &GirlAI::State_ClubSoccer},
        {"State_ClubBasket", &GirlAI::State_ClubBasket},
        {"State_ClubKarate", &GirlAI::State_ClubKarate},
        {"State_Talk", &GirlAI::State_Talk},
        {"State_ToOhayou", &GirlAI::State_ToOhayou},
        {"State_FollowMe", &GirlAI::State_FollowMe},
        {"State_Stop", &GirlAI::State_Stop},
        {"State_ByeBye", &GirlAI::State_ByeBye},
        {"State_CameraPose", &GirlAI::State_CameraPose},
        {"State_GotGift", &GirlAI::State_GotGift},
        {"State_Shock", &GirlAI::State_Shock},
        {"State_LockPlayer", &GirlAI::State_LockPlayer},
        {"State_ReportSensei", &GirlAI::State_ReportSensei},
        {"State_MoveShitai", &GirlAI::State_MoveShitai},
        {"State_Fight", &GirlAI::State_Fight},
        {"State_Phone", &GirlAI::State_Phone},
    };
    // The club errand takes an argument, and the kiss and SetAINormal return nothing, so these do
    // not fit the Op type and are matched by hand before the table.
    if (name == "State_ToClub" || name == "State_ToClub(false)") {
        changed = who.State_ToClub(false);
        return true;
    }
    if (name == "State_ToClub(true)") {
        changed = who.State_ToClub(true);
        return true;
    }
    if (name == "State_ToKiss") {
        who.State_ToKiss();
        changed = true;
        return true;
    }
    if (name == "SetAINormal") {
        who.SetAINormal();
        changed = true;
        return true;
    }
    // Names must match exactly, including case and the State_ prefix.
    for (const auto& [n, op] : kOps)
        if (n == name) {
            changed = (who.*op)();
            return true;
        }
    return false;
}

}  // namespace vornet
