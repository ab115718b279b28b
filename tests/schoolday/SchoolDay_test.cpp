/*
 * Runs the school day on a small world with a silent audio backend and checks how the clock drives
 * phases, chimes, music and the pace of time. The fixture registers a scene builder, OpenAt opens
 * it at a chosen time, and Run or RunUntil ticks the engine until GameMgr has reacted. Results are
 * read from the manager's statics, the clock's lengths and the audio system's list of played
 * sounds. GameMgr, SaveData, BgmManager and AdsService keep process-wide state, which is why the
 * fixture resets it both before and after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "src/audio/BgmManager.h"
#include "src/audio/Register.h"
#include "src/core/EditCanvas.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "src/day/GameMgr.h"
#include "src/day/Register.h"
#include "src/platform/AdsService.h"
#include "src/platform/ProcessState.h"

using namespace vornet;
using S = GameMgr::State;

namespace {

// A small world: the clock, the sound and music managers and the school day, with the null
// audio backend. The player's fate is a test double through the world's seams.
struct DayFixture : ::testing::Test {
    eng::Engine engine;
    // Has to stay declared below engine, because members are initialised in declaration order and
    // this one adds a system to the engine.
    eng::AudioSystem& audio =
        engine.AddSystem<eng::AudioSystem>(engine, std::make_unique<eng::NullAudioBackend>());
    TimeWeatherService* clock = nullptr;
    GameMgr* mgr = nullptr;
    bool playerDead = false;
    int revives = 0;

    DayFixture() {
        vornet::ResetForProcessStart();
        eng::log::SetConsoleEnabled(false);
        eng::Resources::SetRoot(VORNET_TEST_DATA "/../assets");
        AdsService::Install(engine);
        SaveManager::m_data = VornetSaveData{};
        // Registering only stores the builder. clock and mgr stay null until OpenAt opens the
        // scene, so a test must call it before using either.
        engine.scenes().Register("day", [this](eng::Scene& s) {
            clock = s.CreateGameObject(TimeWeatherService::kObjectName)
                        ->AddComponent<TimeWeatherService>();
            CreateBgmManager(s, false);
            CreateSoundMgr(s);
            BuildSchoolDay(s);
            WorldSeams& seams = WorldSeams::In(s);
            seams.isPlayerDead = [this] { return playerDead; };
            seams.revivePlayer = [this] {
                ++revives;
                playerDead = false;
                return true;
            };
            mgr = s.FindAny("GameMgr")->GetComponent<GameMgr>();
        });
    }
    ~DayFixture() override { vornet::ResetForProcessStart(); }

    // Opens the day at hh:mm and lets the first ChangeTime happen.
    void OpenAt(int h, int m, int s = 0) {
        ASSERT_TRUE(engine.OpenSceneNow("day"));
        clock->SetTime(h, m, s);
        Run(0.6f);
    }
    // Adding 0.5 rounds to the nearest tick count: 0.6 / 0.05 may come out just under 12 in
    // floating point, and truncation would then lose a tick.
    void Run(float seconds, float dt = 0.05f) {
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i)
            engine.Tick(dt);
    }
    // Runs until the clock reads hh:mm (at most one game day).
    void RunUntil(int h, int m) {
        for (int i = 0; i < 200000 && !(clock->hour() == h && clock->minute() == m); ++i)
            engine.Tick(0.05f);
        ASSERT_EQ(clock->hour(), h);
        ASSERT_EQ(clock->minute(), m);
    }
    // Counts over everything played since the fixture was made, so a later check sees earlier
    // chimes too.
    long Chimes() const {
        return std::count_if(audio.played().begin(), audio.played().end(),
                             [](const auto& p) { return p.name == "chaimu"; });
    }
    // An empty string covers a missing manager, source or clip as well as music that has stopped.
    std::string Music() const {
        BgmManager* b = BgmManager::instance.get();
        return b && b->CurrentAudioSource && b->CurrentAudioSource->isPlaying() &&
                       b->CurrentAudioSource->clip()
                   ? b->CurrentAudioSource->clip()->name()
                   : std::string();
    }
};

}  // namespace

// Money stays within 0 and 999900. Hitting the ceiling still answers true (999000 + 1000 gives
// 999900), while a cost above the balance answers false and leaves 0, as 50 - 100 does. Paying the
// exact balance succeeds. The last row's plain int sum would overflow, so the limit has to hold
// without relying on it.
TEST(GameMgrRules, AddMoneyKeepsTheBounds) {
    struct Case {
        int start, add;
        int after;
        bool answer;
    };
    const Case cases[] = {
        {50, -100, 0, false},
        {999000, 1000, 999900, true},
        {100, -100, 0, true},
        {0, 250, 250, true},
        {999900, 1, 999900, true},
        {10, -2147483647, 0, false},
        {999900, 2147483647, 999900, true},
    };
    for (const Case& c : cases) {
        SaveManager::m_data = VornetSaveData{};
        SaveManager::m_data->Money = c.start;
        EXPECT_EQ(GameMgr::AddMoney(c.add), c.answer) << c.start << " + " << c.add;
        EXPECT_EQ(SaveManager::m_data->Money, c.after) << c.start << " + " << c.add;
    }
    SaveManager::m_data.reset();
    EXPECT_FALSE(GameMgr::AddMoney(10));  // no record: nothing to pay from
}

TEST(GameMgrRules, PhasesOfHoursAndChimeMinutes) {
    const S byHour[24] = {S::Defalut,    S::Defalut,    S::Defalut,    S::Defalut,    S::Defalut,
                          S::Defalut,    S::Defalut,    S::Defalut,    S::Morning,    S::Lesson1,
                          S::Lesson2,    S::Lesson3,    S::Lunch,      S::Lesson4,    S::Lesson5,
                          S::Club,       S::Club,       S::ReturnHome, S::ReturnHome, S::ReturnHome,
                          S::ReturnHome, S::ReturnHome, S::ReturnHome, S::ReturnHome};
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(GameMgr::PhaseOfHour(h), byHour[h]) << h;

    S phase;
    // ChimeAt answers whether a minute rings and hands back the phase it starts. That can be ahead
    // of the hour's own phase: 11:50 rings in Lunch although PhaseOfHour(11) is Lesson3.
    ASSERT_TRUE(GameMgr::ChimeAt(11, 50, phase));
    EXPECT_EQ(phase, S::Lunch);  // no break before lunch
    ASSERT_TRUE(GameMgr::ChimeAt(15, 0, phase));
    EXPECT_EQ(phase, S::Club);
    EXPECT_FALSE(GameMgr::ChimeAt(12, 0, phase));
    EXPECT_FALSE(GameMgr::ChimeAt(12, 50, phase));
    // Hours 15 and 16 are both Club, so no new phase begins at 16:00 and nothing rings.
    EXPECT_FALSE(GameMgr::ChimeAt(16, 0, phase));
    EXPECT_EQ(EnumName(S::Defalut), "Defalut");
}

TEST_F(DayFixture, AttendanceChimeRingsOnceForItsWholeMinute) {
    OpenAt(8, 49);
    EXPECT_EQ(GameMgr::state, S::Morning);
    EXPECT_EQ(Chimes(), 0);  // the jump at world start rings nothing
    RunUntil(8, 50);
    Run(0.1f);
    EXPECT_EQ(GameMgr::state, S::Attendance);
    EXPECT_EQ(Chimes(), 1);
    EXPECT_TRUE(eng::log::ContainsSince(0, "SetTime=Morning"));
    Run(4.0f);  // still 08:50: a break minute lasts 5 s
    EXPECT_EQ(clock->minute(), 50);
    EXPECT_EQ(Chimes(), 1);
    EXPECT_FLOAT_EQ(clock->dayLength, 120.0f);
    EXPECT_TRUE(clock->daySounds);
    EXPECT_EQ(Music(), "CR_Afternoon-Tea-Short_Loop");
}

TEST_F(DayFixture, JumpIntoLunchSetsThePhaseWithoutAChime) {
    OpenAt(10, 20);
    clock->SetTime(12, 30);
    // The delayed ChangeTime fires at 0.5 s, inside the 0.6 s run that follows. The jump from
    // 10:20 to 12:30 skips 11:50, so the phase changes with no chime, and the next one is due at
    // 13:00.
    mgr->Invoke([this] { mgr->ChangeTime(); }, 0.5f);
    Run(0.6f);
    EXPECT_EQ(GameMgr::state, S::Lunch);
    EXPECT_EQ(Chimes(), 0);
    RunUntil(12, 59);
    EXPECT_EQ(Chimes(), 0);
    RunUntil(13, 0);
    Run(0.1f);
    EXPECT_EQ(Chimes(), 1);
    EXPECT_EQ(GameMgr::state, S::Lesson4);
}

TEST_F(DayFixture, LunchChimeBringsLunchMusicAndPace) {
    OpenAt(11, 49, 58);
    RunUntil(11, 50);
    Run(0.1f);
    EXPECT_EQ(GameMgr::state, S::Lunch);
    EXPECT_EQ(Music(), "CR2_First_Date_FULL_Loop");
    EXPECT_FLOAT_EQ(clock->dayLength, 40.0f);
    EXPECT_FALSE(clock->daySounds);
    EXPECT_FLOAT_EQ(clock->nightLength, 0.5f);
}

TEST_F(DayFixture, FastTimeShortensTheDayAndLeavesTheNight) {
    OpenAt(9, 10);
    // 0.8 differs from the 0.5 that normal pace writes, so the test can tell a night left alone
    // from one set again. Fast time cuts the lesson's day length from 30 to 3.
    clock->nightLength = 0.8f;
    EditCanvas::bTimeFaster = true;
    mgr->SetTimeSpeed();
    EXPECT_FLOAT_EQ(clock->dayLength, 3.0f);
    EXPECT_FLOAT_EQ(clock->nightLength, 0.8f);
    EditCanvas::bTimeFaster = false;
    mgr->SetTimeSpeed();
    EXPECT_FLOAT_EQ(clock->dayLength, 30.0f);
    EXPECT_FLOAT_EQ(clock->nightLength, 0.5f);
}

TEST_F(DayFixture, PoliceAlertKeepsItsOwnMusic) {
    OpenAt(9, 10);
    EXPECT_EQ(Music(), "CR_Afternoon Tea - FULL_Loop");
    WorldSeams::In(engine.activeScene()).policeDiscovered = true;
    BgmManager::instance->Play("MM_NOSFX_full");
    Run(3.0f);
    // Without the alert this phase would switch to the lunch track, as in the lunch chime test.
    // The day length of 40 shows that the phase change itself went through.
    mgr->SetChaimu(S::Lunch, true);
    Run(3.0f);
    EXPECT_EQ(Music(), "MM_NOSFX_full");
    EXPECT_FLOAT_EQ(clock->dayLength, 40.0f);  // the clock still follows the phase
}

// The built-in provider that also counts the native ads asked for.
struct CountingAds : BuiltInAdsProvider {
    int* nativeAds;
    explicit CountingAds(int* n) : nativeAds(n) {}
    // show adds 1 when true and 0 when false, so hiding an ad leaves the count unchanged.
    void ShowNativeAd(bool show) override {
        *nativeAds += show;
        BuiltInAdsProvider::ShowNativeAd(show);
    }
};

TEST_F(DayFixture, GameOverThenContinueRevivesOnceAndPlayGoesOn) {
    int nativeAds = 0;
    AdsService::provider = std::make_unique<CountingAds>(&nativeAds);
    OpenAt(9, 10);
    // Starts away from zero so that the later 0 proves the game-over step cleared it.
    SaveData::WeponNo = 3;
    eng::GameObject* panel = mgr->GameOverCanvas.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    playerDead = true;
    Run(0.2f);
    EXPECT_EQ(GameMgr::TaskIndex, GameMgr::kTaskGameOver);
    EXPECT_TRUE(GameMgr::TaskFlag);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(SaveData::WeponNo, 0);
    EXPECT_EQ(Music(), "");
    EXPECT_EQ(nativeAds, 1);  // once for the whole game-over screen, not every frame

    // The revive double also clears playerDead. If it stayed true, the next ticks would find the
    // player dead again and the two-second check below would see the panel return.
    mgr->ClickContinue();
    Run(0.5f);
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(GameMgr::TaskIndex, GameMgr::kTaskPlay);
    Run(2.0f);  // the game-over screen does not come back
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(GameMgr::TaskIndex, GameMgr::kTaskPlay);
}

TEST_F(DayFixture, AdsSubscriptionEndsWithTheWorld) {
    OpenAt(9, 10);
    EXPECT_EQ(AdsService::SubscriberCount(), 1u);
    // Opening another scene tears down the day scene, and its subscription must go with it; one
    // left behind could call into destroyed objects.
    engine.scenes().Register("empty", [](eng::Scene&) {});
    engine.OpenSceneNow("empty");
    EXPECT_EQ(AdsService::SubscriberCount(), 0u);
}
