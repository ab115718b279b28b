#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Core.h"
#include "src/behaviour/AIEngine.h"
#include "src/behaviour/DaySeam.h"
#include "src/behaviour/HumanAI.h"
#include "src/behaviour/StateType.h"
#include "src/behaviour/StudentChair.h"
#include "src/behaviour/StudentWeapon.h"
#include "src/core/StudentData.h"

namespace eng::anim {
class Animator;
}

namespace vornet {

// A student: its creation and placement, the errands the school day drives (morning spot,
// class, lunch, club, home room, going home) and the social states the player starts (talk,
// greeting, follow, stop, goodbye, kiss, photo pose, gift). The alarm states are entry points
// that hold the student still until the alarm behaviour fills them.
//
// Each frame: the senses, then arrival at home (the student leaves the world), then, unless
// alarmed, the errand of the day's phase (refused while busy or already on it), then the work
// of the current state. Movement goes through the AIEngine on the same object.
class GirlAI : public eng::Component {
  public:
    StateType state = StateType::Normal;
    int m_Index = 0;
    int WeaponNoBuf = 0;
    bool ShockFlag = false;
    bool LockPlayerFlag = false;
    bool DeadFlag = false;
    int ClubNo = 0;
    float TaskCount = 0.0f;
    eng::Handle<eng::GameObject> HomeObj;
    eng::Handle<eng::GameObject> ClubObj;
    eng::Handle<eng::GameObject> SenseiObj;
    eng::Handle<eng::GameObject> GiftObj;
    eng::Handle<eng::GameObject> SeatObj;  // the seat (GetSeatObj(StudentNo))
    eng::Handle<StudentChair> MyChair;     // the chair at the seat, none without one
    eng::Handle<StudentWeapon> m_Weapon;   // in the model: the held item and the events
    glm::vec3 SeatPos{0.0f};
    int CostumeNo = 0;               // the costume the model is built in
    eng::Handle<AIEngine> aiEngine;  // the movement engine on this object, taken at Create
    HumanAI ai;                      // the senses

    // Seconds after which a greeting, a goodbye, a kiss and a photo pose end. The pending end
    // is a named delayed call that later state changes never cancel.
    static constexpr float kSetHairSeconds = 0.1f;  // costume change to the item's return
    static constexpr float kHelloSeconds = 4.0f, kByeByeSeconds = 5.0f, kKissSeconds = 6.0f,
                           kCameraSeconds = 12.0f;
    // A student still farther than kLateDistance from its seat kLateSeconds after setting off
    // for class runs the rest of the way.
    static constexpr float kLateDistance = 8.0f, kLateSeconds = 24.0f;
    // Costume number on arrival at each club (ClubNo 0..11); -1 keeps the uniform.
    static constexpr int kClubCostume[Student::kClubCount] = {5,  6,  6,  -1, 6, 6,
                                                              -1, -1, -1, 11, 7, 7};
    static constexpr int kClubSitting = 3;
    // The costume worn at club `clubNo`: its club costume, or `uniform` for a club without one
    // or a number outside the clubs.
    static constexpr int ClubCostume(int clubNo, int uniform) {
        return clubNo >= 0 && clubNo < Student::kClubCount && kClubCostume[clubNo] >= 0
                   ? kClubCostume[clubNo]
                   : uniform;
    }
    // How far the player may walk off before a club activity ends.
    static constexpr float kSoccerReach = 9.0f, kCourtReach = 4.0f,
                           kPoolReach = 8.0f;  // the computer club sits at its desks

    // Builds the student with index `no` holding item `WeaponNo` in costume `cosNo`. False
    // (with a log line) for an index outside the character table.
    bool Create(int no, int WeaponNo, int cosNo);
    void WarpStartPos();
    void WarpHomePos();
    void WarpSavePos();
    void WarpClubPos();
    void InitFlag();
    void InitAnimation();
    // Rebuilds the model in costume `no` (nothing when it already wears it); the held item
    // number is kept.
    void ChangeCostume(int no);

    // Errands; each false (changing nothing) when busy or already on it.
    bool State_ToClassRoom();
    bool State_ToClub(bool bActive);
    bool State_ToEat();
    bool State_ToHome();
    bool State_ToHomeRoom();
    bool State_ToMorning();
    // Club activities; false when busy. They need the player's ball and pool, so for now
    // only the console starts them.
    bool State_ClubSwim();
    bool State_ClubSoccer();
    bool State_ClubBasket();
    bool State_ClubKarate();
    // Social states; each false only when already in it (the photo pose has its own guard).
    bool State_Talk();
    bool State_ToOhayou();
    bool State_FollowMe();
    bool State_Stop();
    bool State_ByeBye();
    void State_ToKiss();
    bool State_CameraPose();
    bool State_GotGift();
    // Holds a copy of `obj` (its looks, at the right hand with `obj`'s local pose) in place of
    // a gift already held; called after State_GotGift.
    void SetGiftObj(eng::GameObject* obj);
    // Alarm states: the student stands where it is; the alarm behaviour fills these.
    bool State_Shock();
    bool State_LockPlayer();
    bool State_ReportSensei();
    bool State_MoveShitai();
    bool State_Fight();
    bool State_Phone();
    // Ends a social state: back to Normal unless already Normal or alarmed.
    void SetAINormal();

    // The State_... operation of that name (for the console); none for an unknown name.
    // `changed` is the operation's answer (true for State_ToKiss, which answers nothing).
    static bool CallState(GirlAI& who, std::string_view name, bool& changed);

    int GetIndex() const { return m_Index; }
    int GetWeaponNo() const { return m_Weapon ? m_Weapon->GetNo() : 0; }
    eng::GameObject* GetTransHead() const;
    StateType GetState() const { return state; }
    const HumanAI& GetAI() const { return ai; }
    bool IsShock() const { return ShockFlag; }
    bool IsLook() const { return LockPlayerFlag; }
    // Whether the chair at the seat shows this student's bag (left there on arrival in class,
    // taken back at the end of the day).
    bool IsBagDisp() const { return MyChair && MyChair->IsBagDisp(); }
    // The place the student stands at or walks to; none while it has no target.
    eng::GameObject* Place() const;

    // Death. For now it leaves a body where the student stood and removes the student; true
    // when the student died from this call.
    bool OnDead(glm::vec3 velo);

    // The model's animation events, relayed by its StudentWeapon. The alarm's (phone, tackle,
    // attack) are entry points the alarm behaviour fills; today they do nothing.
    void TalkAnim();
    void OhayouAnimation();
    void ByeByeAnimation();
    void GotGiftAnimation();
    void AnimKiss(std::string_view text);
    void PhoneAppearAnimation() {}
    void AnimationPhone() {}
    void TackleAnimation() {}
    void AttackAnimation() {}

    void Update() override;
    void OnDestroy() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    bool IsAct() const;
    bool IsAlarm() const;
    // The errand's common part: refusals, TaskCount, the state and the walk.
    bool StartErrand(StateType to, eng::GameObject* target, bool sit, bool snap, float speed);
    void DayErrand();
    void Work();
    void ArriveHome();
    bool StartAlarm(StateType to);
    void Engine(Node n);
    // The social states' common steps: enter the state with the walk's mode, play greeting
    // gesture `no`, and drop any alarm to follow the player.
    void EnterSocial(StateType to, Node n);
    void Gesture(int no);
    void FollowPlayer();
    // The body of `costume` with her hair, accessories and face; the figure stays without one.
    void Dress(const Student::StudentData& data, int costume);
    eng::anim::Animator* Anim() const;
    void AnimBool(const char* name, bool v);
    void AnimInt(const char* name, int v);
    void AnimTrigger(const char* name);
    int Random(int lo, int hiInclusive);

    // Re-applies the held item after a costume change (the model is new).
    void SetHair();
    // The voice of the few students who speak their greeting and goodbye.
    void Voice(bool hello);
    bool created_ = false;
    eng::Handle<eng::GameObject> target_;  // where the current errand leads
};

}  // namespace vornet
