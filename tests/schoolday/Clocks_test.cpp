/*
 * Checks the clock text, the weather pictures, the turning hands and two small timed components,
 * with time advanced by hand through engine ticks. The fixture builds a world in which the time
 * service feeds the display, the display sets the main clock, and the main clock publishes its
 * hand angles as statics that classroom clocks copy. That chain is why a time change needs a
 * second tick before the hands show it. The device date, save record, game mode and ads provider
 * are process-wide, so they have to be set before the world that reads them takes its first tick.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Core.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/day/ClassRoomClock.h"
#include "src/day/Clock.h"
#include "src/day/ClockDisp.h"
#include "src/day/TimeDelete.h"
#include "src/day/TimeEnableObj.h"
#include "src/day/WeatherIcons.h"
#include "src/platform/AdsService.h"
#include "src/platform/DeviceClock.h"
#include "src/platform/ProcessState.h"

using namespace vornet;

// The 24-hour face pads the minutes but not the hour. The 12-hour face pads both and changes to PM
// at 13, not at noon: 0:05 gives AM 00:05, 12:30 stays AM 12:30 and 13:05 becomes PM 01:05.
TEST(ClockDisp, FormatsBothClockFaces) {
    struct Case {
        bool twelve;
        int h, m;
        const char* want;
    };
    const Case cases[] = {
        {false, 8, 5, "时间:8:05"},          {false, 17, 0, "时间:17:00"},
        {false, 0, 59, "时间:0:59"},         {true, 0, 5, "2018/4/9/AM 00:05"},
        {true, 12, 30, "2018/4/9/AM 12:30"}, {true, 13, 5, "2018/4/9/PM 01:05"},
        {true, 23, 59, "2018/4/9/PM 11:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClockDisp::FormatClock(c.twelve, c.h, c.m, 2018, 4, 9), c.want);
}

TEST(WeatherIcons, ElevenDistinctPictures) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int i = 0; i < kWeatherIconCount; ++i) {
        eng::TexturePtr t = DrawWeatherIcon(WeatherIcon(i), 32);
        ASSERT_EQ(t->width(), 32);
        int opaque = 0;
        // Pixels are four bytes with alpha last, so the walk starts at 3 and steps by 4. For 32 by
        // 32 the opaque count must lie above 40 and below 921.
        for (std::size_t p = 3; p < t->pixels().size(); p += 4)
            opaque += t->pixels()[p] > 128;
        EXPECT_GT(opaque, 32 * 32 / 25) << EnumName(WeatherIcon(i));      // something is drawn
        EXPECT_LT(opaque, 32 * 32 * 9 / 10) << EnumName(WeatherIcon(i));  // on a clear ground
        // The set compares whole pixel buffers, so two icons drawn alike would merge and leave the
        // final size short of the icon count.
        seen.insert(t->pixels());
    }
    EXPECT_EQ(seen.size(), std::size_t(kWeatherIconCount));
}

namespace {

struct ClockFixture : ::testing::Test {
    eng::Engine engine;
    TimeWeatherService* service = nullptr;
    ClockDisp* disp = nullptr;
    Clock* main = nullptr;

    ClockFixture() {
        vornet::ResetForProcessStart();
        eng::log::SetConsoleEnabled(false);
        std::tm date{};
        // std::tm counts years from 1900 and months from zero, so 11 here is the December that the
        // service reports as month 12.
        date.tm_year = 2026 - 1900;
        date.tm_mon = 11;
        date.tm_mday = 23;
        DeviceClock::fixed = date;
    }
    ~ClockFixture() override { vornet::ResetForProcessStart(); }
    void Build() { Build(engine); }
    // Each call overwrites service, disp and main, so they refer to the world built last and are
    // usable only while that engine lives.
    void Build(eng::Engine& into) {
        eng::Scene& s = into.activeScene();
        service =
            s.CreateGameObject(TimeWeatherService::kObjectName)->AddComponent<TimeWeatherService>();
        eng::GameObject* clockObj = s.CreateGameObject("SchoolClock");
        main = clockObj->AddComponent<Clock>();
        main->pointerMinutes = s.CreateGameObject("min", &clockObj->transform());
        main->pointerHours = s.CreateGameObject("hour", &clockObj->transform());
        disp = s.CreateGameObject("ClockDisp")->AddComponent<ClockDisp>();
        disp->clockObj = main;
    }
};

}  // namespace

TEST_F(ClockFixture, WorldStartTakesTheDeviceDateAndTheSavedTime) {
    // Mode 1 makes the world start take the time from the save record; with mode 0, tested further
    // down, the record is ignored.
    SaveData::GameMode = 1;
    SaveManager::m_data = VornetSaveData{};
    SaveManager::m_data->DayHour = 14;
    SaveManager::m_data->DayMinute = 35;
    Build();
    engine.Tick(0.02f);
    EXPECT_EQ(service->year, 2026);
    EXPECT_EQ(service->month, 12);
    EXPECT_EQ(service->day, 23);
    EXPECT_FLOAT_EQ(service->dayLength, 45.0f);
    EXPECT_FLOAT_EQ(service->nightLength, 1.0f);
    EXPECT_EQ(ClockDisp::Hour, 14);
    EXPECT_EQ(ClockDisp::Minute, 35);
    EXPECT_EQ(disp->text(), "时间:14:35");
    EXPECT_EQ(main->hour, 14);
    EXPECT_EQ(main->minutes, 35);
}

TEST_F(ClockFixture, DamagedSavedTimeIsClampedFieldByField) {
    // A minute of 999 is clamped to 59 within its own hour, never carried into later hours.
    const struct {
        int hour, minute;
        const char* shown;
    } cases[] = {{5, 999, "时间:5:59"}, {30, 10, "时间:23:10"}, {-4, -1, "时间:0:00"}};
    for (auto c : cases) {
        // A new engine for each case makes the world start run again, which is when the saved time
        // is read.
        eng::Engine fresh;
        SaveData::GameMode = 1;
        SaveManager::m_data = VornetSaveData{};
        SaveManager::m_data->DayHour = c.hour;
        SaveManager::m_data->DayMinute = c.minute;
        Build(fresh);
        fresh.Tick(0.02f);
        EXPECT_EQ(disp->text(), c.shown) << c.hour << ":" << c.minute;
    }
}

TEST_F(ClockFixture, FreeGameKeepsTheClockWhereItIs) {
    SaveData::GameMode = 0;
    SaveManager::m_data = VornetSaveData{};
    SaveManager::m_data->DayHour = 14;
    Build();
    // Set before the first tick, so 9:00 has to survive the world start; if the record were used,
    // the hour would read 14.
    service->SetTime(9, 0);
    engine.Tick(0.02f);
    EXPECT_EQ(ClockDisp::Hour, 9);
}

TEST_F(ClockFixture, WeatherIconFollowsOneSecondAfterTheRequest) {
    Build();
    engine.Tick(0.02f);
    ASSERT_NE(disp->shownIcon(), nullptr);
    EXPECT_EQ(disp->shownIcon()->name(), "ClearWeatherIcon");  // the weather at world start
    service->SetWeather(12);  // heavy rain; warm, so rain rather than snow
    service->temperature = 60;
    // OnUpdateICon only requests the change. After 45 ticks (0.9 s) the old picture must still
    // show, and ten more bring the total to 1.1 s, past the delay.
    disp->OnUpdateICon();
    for (int i = 0; i < 45; ++i)
        engine.Tick(0.02f);  // 0.9 s
    EXPECT_EQ(disp->shownIcon()->name(), "ClearWeatherIcon");
    for (int i = 0; i < 10; ++i)
        engine.Tick(0.02f);
    ASSERT_NE(disp->shownIcon(), nullptr);
    EXPECT_EQ(disp->shownIcon()->name(), "HeavyRainWeatherIcon");
    EXPECT_FALSE(disp->bUpdateIconFlag);

    service->temperature = 20;
    // UpdateIcons applies the picture at once, so no ticks are needed. Weather 12 is unchanged
    // here; the lower temperature alone turns rain into snow.
    disp->UpdateIcons();
    EXPECT_EQ(disp->shownIcon()->name(), "HeavySnowWeatherIcon");
    service->SetWeather(1);
    disp->UpdateIcons();
    EXPECT_EQ(disp->shownIcon()->name(), "FoggyWeatherIcon");
}

TEST_F(ClockFixture, HandsTurnAndClassroomClocksCopyThem) {
    Build();
    service->SetTime(3, 30);
    engine.Tick(0.02f);  // the display sets the clock's time, the clock turns next frame
    engine.Tick(0.02f);
    // At 3:30 the minute hand stands at 30 * 6 = 180 degrees and the hour hand at 3 * 30 + 30 *
    // 0.5 = 105.
    EXPECT_FLOAT_EQ(Clock::MinutesAngle.z, 180.0f);
    EXPECT_FLOAT_EQ(Clock::HoursAngle.z, 105.0f);
    EXPECT_NEAR(main->pointerMinutes->transform().localEulerAngles().z, 180.0f, 1e-3f);

    eng::GameObject* room = engine.activeScene().CreateGameObject("ClockClass1A");
    auto* copy = room->AddComponent<ClassRoomClock>();
    copy->pointerMinutes = engine.activeScene().CreateGameObject("m", &room->transform());
    copy->pointerHours = engine.activeScene().CreateGameObject("h", &room->transform());
    // Called directly with no tick in between, so the classroom hands must take their angles from
    // the statics the main clock has already set.
    copy->OnWillRenderObject();
    EXPECT_NEAR(copy->pointerHours->transform().localEulerAngles().z, 105.0f, 1e-3f);
}

TEST(SmallTimers, TimeDeleteAndTimeEnableObj) {
    eng::Engine engine;
    auto* td = engine.activeScene().CreateGameObject("spark")->AddComponent<TimeDelete>();
    td->timer = 0.5f;
    // The handle turns false once the object is destroyed, where a raw pointer would dangle. 24
    // ticks make 0.48 s, just short of the 0.5 s timer, and 27 make 0.54 s.
    eng::Handle<eng::GameObject> h(&td->gameObject());
    for (int i = 0; i < 24; ++i)
        engine.Tick(0.02f);
    EXPECT_TRUE(h);
    for (int i = 0; i < 3; ++i)
        engine.Tick(0.02f);
    EXPECT_FALSE(h);

    // The object follows the ads service's time switch, whichever way it is set.
    struct SwitchAds : BuiltInAdsProvider {
        bool on;
        explicit SwitchAds(bool o) : on(o) {}
        bool IsTimeEnable() const override { return on; }
    };
    for (bool on : {false, true}) {
        AdsService::provider.reset();
        AdsService::provider = std::make_unique<SwitchAds>(on);
        eng::GameObject* badge = engine.activeScene().CreateGameObject("badge");
        badge->AddComponent<TimeEnableObj>();
        engine.Tick(0.02f);
        EXPECT_EQ(badge->activeSelf(), on);
    }
    AdsService::provider.reset();
    EXPECT_TRUE(AdsService::IsTimeEnable()) << "the built-in service has its switch on";
}
