/*
 * Runs the school day as a sequence of phases, each with its own clock speed, day sounds and
 * music. During play, Update compares the clock with the chime table and moves to the next phase
 * through SetChaimu, which calls SetTimeSpeed; ChangeTime sets the phase from the hour alone,
 * without a chime. When the player dies, the task switches to game over, and a rewarded video
 * reported through OnReward can switch it back to play.
 */
#include "src/day/GameMgr.h"

#include "engine/core/Core.h"
#include "src/audio/BgmManager.h"
#include "src/audio/SoundMgr.h"
#include "src/core/EditCanvas.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "src/effects/FadeinShader.h"
#include "src/platform/AdsService.h"
#include "src/platform/ProcessState.h"

namespace vornet {

GameMgr::DayState GameMgr::processWide;

namespace {

const ProcessState kReset{[] { GameMgr::processWide = {}; }};

using S = GameMgr::State;

struct Chime {
    int hour, minute;
    S phase;
};
// No two entries share a time, so the first match in ChimeAt is the only one. Lunch begins at
// 11:50 and lasts until 13:00, which is why hour 12 has no entry.
constexpr Chime kChimes[] = {
    {8, 0, S::Morning},  {8, 50, S::Attendance}, {9, 0, S::Lesson1},  {9, 50, S::Break1},
    {10, 0, S::Lesson2}, {10, 50, S::Break2},    {11, 0, S::Lesson3}, {11, 50, S::Lunch},
    {13, 0, S::Lesson4}, {13, 50, S::Break4},    {14, 0, S::Lesson5}, {14, 50, S::HomeRoom},
    {15, 0, S::Club},    {17, 0, S::ReturnHome},
};

// How each phase runs: day length in real minutes per 24 game hours (normal and fast), the
// ambient day sounds, and the music (empty: stop it).
struct Pace {
    float dayLength, fastDayLength;
    bool daySounds;
    const char* music;
};

// The fast length is a tenth of the normal one in every row. Morning, HomeRoom and Defalut leave
// the switch and share the last return, whose empty music name makes SetTimeSpeed stop the music.
Pace PaceOf(S s) {
    switch (s) {
        case S::Attendance:
        case S::Break1:
        case S::Break2:
        case S::Break4:
            return {120.0f, 12.0f, true, "CR_Afternoon-Tea-Short_Loop"};
        case S::Lesson1:
        case S::Lesson2:
        case S::Lesson3:
        case S::Lesson4:
        case S::Lesson5:
            return {30.0f, 3.0f, false, "CR_Afternoon Tea - FULL_Loop"};
        case S::Lunch:
            return {40.0f, 4.0f, false, "CR2_First_Date_FULL_Loop"};
        case S::Club:
            return {30.0f, 3.0f, true, "CR2_Beautiful_Day_FULL_Loop"};
        case S::ReturnHome:
            return {30.0f, 3.0f, false, "CR2_Missing_You_FULL_Loop"};
        case S::Morning:
        case S::HomeRoom:
        case S::Defalut:
            break;
    }
    return {45.0f, 4.5f, true, ""};
}

}  // namespace

std::string_view EnumName(GameMgr::State s) {
    switch (s) {
        case S::Morning:
            return "Morning";
        case S::Attendance:
            return "Attendance";
        case S::Lesson1:
            return "Lesson1";
        case S::Break1:
            return "Break1";
        case S::Lesson2:
            return "Lesson2";
        case S::Break2:
            return "Break2";
        case S::Lesson3:
            return "Lesson3";
        case S::Lunch:
            return "Lunch";
        case S::Lesson4:
            return "Lesson4";
        case S::Break4:
            return "Break4";
        case S::Lesson5:
            return "Lesson5";
        case S::HomeRoom:
            return "HomeRoom";
        case S::Club:
            return "Club";
        case S::ReturnHome:
            return "ReturnHome";
        case S::Defalut:
            return "Defalut";
    }
    // Reached only by a number that matches no enumerator.
    return "Defalut";
}

// Clearing TaskFlag lets the new task run its one-time step again; without that, a second game
// over would not open its screen.
void GameMgr::SetGameTask(int no) {
    TaskFlag = false;
    BgmNo = 0;
    TaskIndex = no;
    TaskCount = 0.0f;
}

// Clamps the money to 0..kMoneyMax. With 300 in hand, adding -500 gives -200, so the money becomes
// 0 and the result is false; going over the maximum is cut off but still returns true.
bool GameMgr::AddMoney(int m) {
    if (!SaveManager::m_data) {
        eng::log::Warn("AddMoney: there is no current record");
        return false;
    }
    int& money = SaveManager::m_data->Money;
    // The sum is made in long long because two large ints could overflow before the clamp is
    // applied.
    const long long sum = static_cast<long long>(money) + m;
    if (sum < 0) {
        money = 0;
        return false;
    }
    money = sum > kMoneyMax ? kMoneyMax : static_cast<int>(sum);
    return true;
}

// Coarser than the chime table, as it knows only whole hours: at 8:55 it answers Morning, though
// the 8:50 chime has already begun Attendance. Hours from 17 on give ReturnHome.
GameMgr::State GameMgr::PhaseOfHour(int hour) {
    if (hour <= 7) return S::Defalut;
    switch (hour) {
        case 8:
            return S::Morning;
        case 9:
            return S::Lesson1;
        case 10:
            return S::Lesson2;
        case 11:
            return S::Lesson3;
        case 12:
            return S::Lunch;
        case 13:
            return S::Lesson4;
        case 14:
            return S::Lesson5;
        case 15:
        case 16:
            return S::Club;
        default:
            return S::ReturnHome;
    }
}

// Leaves `phase` untouched when nothing matches, so a caller may read it only after a true result.
bool GameMgr::ChimeAt(int hour, int minute, State& phase) {
    for (const Chime& c : kChimes)
        if (c.hour == hour && c.minute == minute) {
            phase = c.phase;
            return true;
        }
    return false;
}

TimeWeatherService* GameMgr::Service() const {
    return clock_.Get(engine(), VariableMgr::timeWeatherService);
}

void GameMgr::ChangeTime() {
    TimeWeatherService* clock = Service();
    if (!clock) {
        eng::log::Warn("ChangeTime: there is no clock");
        return;
    }
    // With the flag false the same-phase check is skipped. At 8 o'clock the phase is still the
    // Morning set by Start, yet its speed and music must be applied.
    SetChaimu(PhaseOfHour(clock->hour()), false);
}

void GameMgr::SetChaimu(State no, bool flag) {
    if (flag && no == state) return;  // a chime minute lasts many frames: ring once
    if (flag) {
        // The chime sounds from ChaimuPos if the scene has one, otherwise from this object's own
        // position.
        const glm::vec3 at = ChaimuPos ? ChaimuPos->transform().position() : transform().position();
        if (auto* s = sounds_.Component<SoundMgr>(engine(), VariableMgr::soundMgr)) s->chaimu(at);
        ++chimeCount_;
        if (TimeWeatherService* clock = Service())
            lastChime_ = fmt::format("{:02}:{:02}", clock->hour(), clock->minute());
    }
    eng::log::Info("SetTime={}", EnumName(state));
    // Must come before SetTimeSpeed, which looks up the pace of `state`.
    state = no;
    SetTimeSpeed();
}

void GameMgr::SetTimeSpeed() {
    TimeWeatherService* clock = Service();
    if (!clock) return;
    // In fast mode the night length is left as it was; only the day length changes.
    if (!EditCanvas::bTimeFaster) clock->nightLength = 0.5f;
    clock->daySounds = false;
    const Pace pace = PaceOf(state);
    clock->dayLength = EditCanvas::bTimeFaster ? pace.fastDayLength : pace.dayLength;
    clock->daySounds = pace.daySounds;
    // During a police alert the alert's own music keeps playing.
    if (const WorldSeams* seams = WorldSeams::Of(scene()); seams && seams->policeDiscovered) return;
    BgmManager* music = BgmManager::Instance(engine());
    if (!music) return;
    if (*pace.music)
        music->Play(pace.music);
    else
        music->Stop();
}

void GameMgr::PlayChaimu() {
    TimeWeatherService* clock = Service();
    if (!clock) return;
    State phase;
    // `phase` has no initial value; it is read only when ChimeAt has filled it.
    if (ChimeAt(clock->hour(), clock->minute(), phase)) SetChaimu(phase, true);
}

void GameMgr::OnGameOverUIClose() {
    engine().scenes().LoadScene("title");
}

void GameMgr::ClickContinue() {
    // Normal play resumes when the revive is granted: going back to it before that would see
    // the player still dead and open the game-over screen again.
    revivePending_ = true;
    // The tag must equal the one the callback in Start compares, or the reward would be ignored.
    AdsService::ShowRewardedVideo("Revive");
}

// Acts only on a report that follows ClickContinue. A failed one also ends the wait, so the
// game-over screen stays and the player has to click again.
void GameMgr::OnReward(bool success) {
    if (!revivePending_) return;
    revivePending_ = false;
    if (!success) return;
    if (GameOverCanvas) GameOverCanvas->SetActive(false);
    if (const WorldSeams* seams = WorldSeams::Of(scene()); seams && seams->revivePlayer)
        seams->revivePlayer();
    // Comes after the revival, because the play task checks PlayerDead on its next update and
    // would go straight back to game over.
    SetGameTask(kTaskPlay);
}

void GameMgr::Start() {
    // The club-time fade-in is the world camera's screen fade.
    if (!Fadein)
        if (eng::GameObject* cam = engine().FindAny("MainCamera", true))
            Fadein = cam->GetComponent<FadeinShader>();
    // The callback keeps a handle rather than a bare pointer and tests it, so a report arriving
    // after this object is gone does nothing.
    eng::Handle<GameMgr> self(this);
    adsToken_ = AdsService::Subscribe([self](const RewardReport& r) {
        if (self && r.tag == "Revive") self->OnReward(r.success);
    });
    state = State::Morning;
    SetGameTask(kTaskPlay);
    if (const WorldSeams* seams = WorldSeams::Of(scene()); seams && seams->resetDeadCount)
        seams->resetDeadCount();
    // Morning is only provisional. ChangeTime reads the clock's hour, which ClockDisp::Start may
    // set from the save, so the delay avoids depending on which Start runs first.
    Invoke([this] { ChangeTime(); }, 0.5f, "ChangeTime");
}

void GameMgr::OnDestroy() {
    // A negative token means there is no subscription; resetting it below keeps a second call from
    // unsubscribing twice.
    if (adsToken_ >= 0) AdsService::Unsubscribe(adsToken_);
    adsToken_ = -1;
}

void GameMgr::Update() {
    TaskCount += time().deltaTime;
    switch (TaskIndex) {
        case kTaskPlay:
            PlayChaimu();
            // The switch has already chosen its case, so the game-over step runs on the next
            // update, and no chimes are checked from then on.
            if (const WorldSeams* seams = WorldSeams::Of(scene()); seams && seams->PlayerDead())
                SetGameTask(kTaskGameOver);
            break;
        case kTaskGameOver:
            // TaskFlag makes the steps below run once per game over, not every frame.
            if (TaskFlag) break;
            SaveData::WeponNo = 0;
            if (BgmManager* music = BgmManager::Instance(engine())) music->StopImmediately();
            if (GameOverCanvas) GameOverCanvas->SetActive(true);
            AdsService::ShowNativeAd(true);
            TaskFlag = true;
            break;
        default:
            break;
    }
}

void GameMgr::Inspect(eng::Inspector& in) const {
    in.Field("state", state);
    in.Field("TaskIndex", TaskIndex);
    in.Field("TaskCount", TaskCount);
    in.Field("TaskFlag", TaskFlag);
    in.Field("BgmNo", BgmNo);
    in.Field("GameOverCanvas", GameOverCanvas);
    in.Field("ChaimuPos", ChaimuPos);
    in.Field("revivePending", revivePending_);
    in.Field("chimeCount", chimeCount_);
    in.Field("lastChime", lastChime_);
}

}  // namespace vornet
