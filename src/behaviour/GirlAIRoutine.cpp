// The student's day: the frame update, the errands the day's phase starts and the work of
// each errand state. (Creation and placement are in GirlAI.cpp, the social and alarm states in
// GirlAISocial.cpp.)
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/WorldRecord.h"
#include "src/core/VariableMgr.h"
#include "src/world/PositionMgr.h"

namespace vornet {

// These states hold a student against the day's errands: the State_To... methods refuse while this
// is true, so a new phase cannot pull anyone out of a talk or a club activity. Plain Club, the
// errand of going to the club's place, is not listed; only the Club_ activities with the player
// are. LockPlayer and Phone also count as alarms in IsAlarm.
bool GirlAI::IsAct() const {
    switch (state) {
        case StateType::Talk:
        case StateType::Hello:
        case StateType::FollowMe:
        case StateType::Stop:
        case StateType::ByeBye:
        case StateType::Kiss:
        case StateType::LockPlayer:
        case StateType::CameraPose:
        case StateType::Club_Soccer:
        case StateType::Club_Basket:
        case StateType::Club_Karate:
        case StateType::Club_Swim:
        case StateType::Phone:
        case StateType::GotGift:
            return true;
        default:
            return false;
    }
}

// While one of these states lasts, Update returns before DayErrand and Work, so neither a new
// phase nor the work of an errand moves the student.
bool GirlAI::IsAlarm() const {
    switch (state) {
        case StateType::Shock:
        case StateType::LockPlayer:
        case StateType::ReportSensei:
        case StateType::MoveShitai:
        case StateType::Fight:
        case StateType::Phone:
            return true;
        default:
            return false;
    }
}

void GirlAI::Engine(Node n) {
    if (AIEngine* e = aiEngine.get()) e->SetNode(n);
}

// Returns false and changes nothing when the student is acting or already on this errand, which
// lets DayErrand ask again every frame without resetting TaskCount or the route. The state changes
// even when there is no engine to do the walking.
bool GirlAI::StartErrand(StateType to, eng::GameObject* target, bool sit, bool snap, float speed) {
    if (IsAct() || state == to) return false;
    TaskCount = 0.0f;
    state = to;
    target_ = target;
    if (AIEngine* e = aiEngine.get()) {
        e->SetSitFlag(sit);
        e->SetPosFlag(snap);
        e->SetTargetObj(target);
        e->SetSpeed(speed);
        e->SetNode(Node::GotoMove);
    }
    return true;
}

// The guard repeats the one in StartErrand because the animator values are set first. Without it
// the per-frame calls from DayErrand would clear bTalk and draw a new SitNo each time, even during
// a talk.
bool GirlAI::State_ToClassRoom() {
    if (IsAct() || state == StateType::GotoClass) return false;
    AnimBool("bTalk", false);
    AnimBool("bClub", false);
    AnimInt("SitNo", Random(0, 1));
    return StartErrand(StateType::GotoClass, SeatObj.get(), true, true, 1.0f);
}

// DayErrand passes false and is refused during an act. Work passes true when the player has walked
// away from a club activity, which skips the guard that would otherwise refuse it.
bool GirlAI::State_ToClub(bool bActive) {
    // Back from a club activity the student always returns to its place.
    if (!bActive && (IsAct() || state == StateType::Club)) return false;
    for (const char* b : {"bFight", "bTalk", "bClub"})
        AnimBool(b, false);
    AnimInt("ClubNo", ClubNo);
    if (bActive) state = StateType::Normal;  // lets StartErrand take it from an activity
    // Only the kClubSitting club sits down on arrival. Speed 4 is the running pace that late
    // students in Work also get, against 1 for the walk to class.
    return StartErrand(StateType::Club, ClubObj.get(), ClubNo == kClubSitting, true, 4.0f);
}

bool GirlAI::State_ToEat() {
    if (IsAct() || state == StateType::Eat) return false;
    const Student::StudentData* data = world_record::Data(m_Index);
    PositionMgr* places = world_record::Places();
    // Without a record entry or the places the seat is null, yet the state still becomes Eat and
    // the errand starts without a target.
    eng::GameObject* seat = places && data ? places->GetEatObj(data->StudentNo) : nullptr;
    AnimBool("bTalk", false);
    AnimBool("bClub", false);
    AnimInt("SitNo", Random(0, 1));
    return StartErrand(StateType::Eat, seat, true, true, 4.0f);
}

// Arrival is handled in Update, not in Work, because it ends with the student's object being
// destroyed.
bool GirlAI::State_ToHome() {
    if (IsAct() || state == StateType::GoHome) return false;
    AnimBool("bTalk", false);
    AnimBool("bClub", false);
    return StartErrand(StateType::GoHome, HomeObj.get(), false, false, 1.0f);
}

// Walks to the student's own seat without sitting down, to fetch the bag; Work then sends the
// student on with State_ToHome.
bool GirlAI::State_ToHomeRoom() {
    if (IsAct() || state == StateType::HomeRoom) return false;
    AnimBool("bTalk", false);
    AnimBool("bClub", false);
    return StartErrand(StateType::HomeRoom, SeatObj.get(), false, true, 1.0f);
}

bool GirlAI::State_ToMorning() {
    if (IsAct() || state == StateType::Morning) return false;
    const Student::StudentData* data = world_record::Data(m_Index);
    PositionMgr* places = world_record::Places();
    eng::GameObject* spot =
        places && data ? places->MorningPosObj(data->ClassNo, data->AttendNo) : nullptr;
    AnimBool("bTalk", false);
    return StartErrand(StateType::Morning, spot, false, true, 1.0f);
}

void GirlAI::Update() {
    if (!created_ || DeadFlag) return;
    // Measured before anything else so that the club tests in Work compare this frame's distance
    // to the player.
    ai.Cal(transform());
    AIEngine* e = aiEngine.get();
    // Tested ahead of the alarm return, so a student with ShockFlag set who is already on the way
    // home still arrives. The return matters too: ArriveHome leaves the state at Normal, and
    // DayErrand would start a new errand for a student who is leaving.
    if (state == StateType::GoHome && e && e->GetNode() == Node::Goal && e->GoalTrigger()) {
        ArriveHome();
        return;
    }
    // The alarm's sight checks and errands take over here once they exist; until then an
    // alarmed student stands where it is.
    if (ShockFlag || IsAlarm()) return;
    // DayErrand goes first so that Work acts on the state chosen in this frame.
    DayErrand();
    Work();
}

void GirlAI::ArriveHome() {
    // An alarmed student calls the police from home; the alarm behaviour adds that call.
    ShockFlag = false;
    LockPlayerFlag = false;
    state = StateType::Normal;
    // The record is marked only when there is one and the number is in its range; the object is
    // destroyed in either case.
    if (VornetSaveData* rec = world_record::Current(); rec && world_record::InRange(m_Index))
        rec->bStudentHomeFlag[std::size_t(m_Index)] = true;
    scene().Destroy(&gameObject());
}

// Runs every frame, not just when the phase changes, and relies on the starters refusing repeats.
// This is also how a student gets back to the day: once SetAINormal has set Normal, the next pass
// starts the current phase's errand again.
void GirlAI::DayErrand() {
    using P = DaySeam::Phase;
    const Student::StudentData* data = world_record::Data(m_Index);
    switch (DaySeam::Current(scene())) {
        case P::Morning:
        case P::Break1:
        case P::Break2:
        case P::Break4:
            // Attendance number 5 goes to its morning spot, number 6 to the classroom. A student
            // without data goes to the classroom as well.
            if (data && data->AttendNo < 6)
                State_ToMorning();
            else
                State_ToClassRoom();
            break;
        case P::Attendance:
        case P::Lesson1:
        case P::Lesson2:
        case P::Lesson3:
        case P::Lesson4:
        case P::Lesson5:
            State_ToClassRoom();
            break;
        case P::Lunch:
            State_ToEat();
            break;
        case P::Club:
            State_ToClub(false);
            break;
        case P::ReturnHome:
            // A student whose bag is shown goes by way of HomeRoom, and the arrival there leads on
            // to GoHome; the others leave directly.
            if (IsBagDisp())
                State_ToHomeRoom();
            else
                State_ToHome();
            break;
        // These phases start nothing, so a student keeps the errand it already has.
        case P::HomeRoom:
        case P::Defalut:
            break;
    }
}

void GirlAI::Work() {
    AIEngine* e = aiEngine.get();
    // True only with an engine present, so the branches behind atGoal may use e without testing it
    // again.
    const bool atGoal = e && e->GetNode() == Node::Goal;
    switch (state) {
        case StateType::GotoClass:
            if (atGoal && e->GoalTrigger()) {
                // The bag moves from the shoulder onto the chair.
                StudentChair* chair = MyChair.get();
                if (chair && !chair->IsBagDisp()) {
                    chair->OnBagDisp();
                    if (StudentWeapon* w = m_Weapon.get()) w->DeleteItem();
                }
            }
            // Time counts only while the student is walking and still farther than kLateDistance
            // from the seat. StartErrand zeroed TaskCount, so once the total passes kLateSeconds
            // the pace goes from 1 to 4.
            if (e && e->GetNode() == Node::GotoMove &&
                glm::distance(transform().position(), SeatPos) > kLateDistance) {
                TaskCount += time().deltaTime;
                if (TaskCount > kLateSeconds) e->SetSpeed(4.0f);
            }
            break;
        case StateType::Club:
            if (atGoal && e->GoalTrigger()) {
                ChangeCostume(ClubCostume(ClubNo, CostumeNo));
                AnimBool("bClub", true);
            }
            break;
        case StateType::HomeRoom:
            if (atGoal && e->GoalTrigger()) {
                if (StudentChair* chair = MyChair.get(); chair && chair->IsBagDisp()) {
                    chair->OffBagDisp();
                    if (StudentWeapon* w = m_Weapon.get()) w->CreateItem(this, 1);
                }
                // Called even when there is no chair or no bag on it, so the student never gets
                // stuck at the seat. HomeRoom is not an act, so the guards let it through.
                State_ToHome();
            }
            break;
        case StateType::Morning:
            if (atGoal && e->GoalTrigger()) {
                AnimInt("TalkNo", Random(0, 1));
                AnimBool("bTalk", true);
                AnimTrigger("TalkTrigger");
            }
            break;
        // Back to the club's place once the player walks away. (The ball and the pool join
        // these tests with the player controller.)
        case StateType::Club_Soccer:
            // The true argument is needed here: Club_Soccer counts as an act, and
            // State_ToClub(false) would refuse to leave it.
            if (ai.PlayerDistance > kSoccerReach) State_ToClub(true);
            break;
        case StateType::Club_Basket:
        case StateType::Club_Karate:
            if (ai.PlayerDistance > kCourtReach) State_ToClub(true);
            break;
        case StateType::Club_Swim:
            if (ai.PlayerDistance > kPoolReach) State_ToClub(true);
            break;
        default:
            break;
    }
}

}  // namespace vornet
