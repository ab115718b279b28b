#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Core.h"
#include "src/core/TimeWeatherService.h"

using namespace vornet;

namespace {

TimeWeatherService& MakeClock(eng::Engine& e) {
    return *e.activeScene().CreateGameObject("TimeWeather")->AddComponent<TimeWeatherService>();
}

}  // namespace

TEST(TimeWeather, HourAndMinuteFollowTheFraction) {
    eng::Engine e;
    auto& c = MakeClock(e);
    const struct {
        float fraction;
        int hour, minute;
    } cases[] = {{0.0f, 0, 0},     {0.326f, 7, 49},   {0.492f, 11, 48},
                 {0.624f, 14, 58}, {0.7076f, 16, 58}, {0.99999f, 23, 59}};
    for (auto k : cases) {
        c.SetDayFraction(k.fraction);
        EXPECT_EQ(c.hour(), k.hour) << k.fraction;
        EXPECT_EQ(c.minute(), k.minute) << k.fraction;
    }
    c.SetDayFraction(1.3f);  // clamped just below 1
    EXPECT_EQ(c.hour(), 23);
    c.SetDayFraction(-0.2f);
    EXPECT_EQ(c.hour(), 0);
    c.SetDayFraction(std::nanf(""));  // refused
    EXPECT_EQ(c.hour(), 0);
    c.SetTime(8, 30);
    EXPECT_EQ(c.hour(), 8);
    EXPECT_EQ(c.minute(), 30);
    c.SetTime(99, -5);  // a broken save cannot push the clock out of its range
    EXPECT_EQ(c.hour(), 23);
    EXPECT_EQ(c.minute(), 0);
}

TEST(TimeWeather, HourAndMinuteNeverDisagreeJustBeforeTheHour) {
    eng::Engine e;
    auto& c = MakeClock(e);
    // Fractions a float holds just below a whole hour must read as the minute before it.
    const struct {
        float fraction;
        const char* shown;
    } cases[] = {{0.4166666567f, "09:59"},
                 {std::nextafter(7.0f / 24.0f, 0.0f), "06:59"},
                 {std::nextafter(14.0f / 24.0f, 0.0f), "13:59"},
                 {std::nextafter(23.0f / 24.0f, 0.0f), "22:59"}};
    for (auto k : cases) {
        c.SetDayFraction(k.fraction);
        char shown[8];
        std::snprintf(shown, sizeof shown, "%02d:%02d", c.hour(), c.minute());
        EXPECT_STREQ(shown, k.shown) << k.fraction;
    }
}

TEST(TimeWeather, SpeedDoesNotDependOnTheFrameLength) {
    // A 10 s break at day length 120 is 120 game seconds, however the frames are cut.
    for (double dt : {1.0 / 30, 0.004, 0.001, 0.0005, 0.0001}) {
        eng::Engine e;
        auto& c = MakeClock(e);
        c.dayLength = 120;
        c.SetTime(9, 50);
        const double before = c.daySeconds();
        const int frames = static_cast<int>(std::lround(10.0 / dt));
        for (int i = 0; i < frames; ++i)
            e.Tick(static_cast<float>(dt));
        EXPECT_NEAR(c.daySeconds() - before, 120.0, 0.12) << "dt " << dt;
    }
}

TEST(TimeWeather, RunsAtDayAndNightRatesAndAdvancesTheCalendar) {
    eng::Engine e;
    auto& c = MakeClock(e);
    c.dayLength = 45;  // 45 real minutes per 24 game hours: one game hour is 112.5 s
    c.nightLength = 1;
    c.SetTime(8, 0);
    c.Advance(112.5);
    EXPECT_EQ(c.hour(), 9);
    EXPECT_EQ(c.minute(), 0);
    // Per frame through the engine: 15 s of frames are 8 game minutes at the day rate.
    for (int i = 0; i < 900; ++i)
        e.Tick(1.0f / 60);
    EXPECT_EQ(c.minute(), 8);

    // At night a whole game day takes one real minute: 23:00 to 01:00 is 5 s.
    c.SetDate(2024, 12, 31);
    c.SetTime(23, 0);
    c.Advance(5.0);
    EXPECT_EQ(c.hour(), 1);
    EXPECT_EQ(c.year, 2025);
    EXPECT_EQ(c.month, 1);
    EXPECT_EQ(c.day, 1);
    // Crossing from night into day changes the rate on the way: 05:00 + 2.5 s of night gets to
    // 06:00, then 112.5 s of day to 07:00.
    c.SetTime(5, 0);
    c.Advance(2.5 + 112.5);
    EXPECT_EQ(c.hour(), 7);
    EXPECT_EQ(c.minute(), 0);
    c.SetDate(2024, 2, 28);
    c.SetTime(23, 59);
    c.Advance(5.0);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 29);  // a leap year
}

TEST(TimeWeather, WeatherCodesHaveTheirNames) {
    eng::Engine e;
    auto& c = MakeClock(e);
    const std::pair<int, const char*> cases[] = {{1, "Foggy"},
                                                 {3, "Heavy Rain & Thunder Storm"},
                                                 {8, "Clear"},
                                                 {11, "Mostly Cloudy"},
                                                 {12, "Heavy Rain (No Thunder)"}};
    for (auto [code, name] : cases) {
        c.SetWeather(code);
        EXPECT_EQ(c.weatherCode(), code);
        EXPECT_EQ(c.weatherName(), name);
    }
    c.SetWeather(3);
    c.temperature = 32;
    EXPECT_EQ(c.weatherName(), "Heavy Snow");
    c.temperature = 33;
    EXPECT_EQ(c.weatherName(), "Heavy Rain & Thunder Storm");
}

TEST(TimeWeather, SunIsUpAtNoonAndDownAtMidnight) {
    eng::Engine e;
    auto& c = MakeClock(e);
    c.SetTime(12, 0);
    const float noonLight = c.LightColor().a;
    EXPECT_GT(c.SunDirection().y, 0.9f);
    c.SetTime(0, 0);
    EXPECT_LT(c.SunDirection().y, -0.9f);
    EXPECT_LT(c.LightColor().a, noonLight);
    EXPECT_LT(c.SkyColor().b, 0.2f);
}
