/*
 * Keeps the game clock as one fraction of a day and works out the rest from it. Update passes the
 * frame time to Advance, which moves the fraction and rolls the calendar at midnight. Code that
 * writes the fraction must call Derive afterwards, or the cached hour and minute go stale. The
 * sun's direction follows from the fraction, and the light and sky colours from the sun's height
 * and the weather code.
 */
#include "src/core/TimeWeatherService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace vornet {
namespace {

constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Clamping the month keeps the table index in 0..11. February has 29 days in 2000 and 2024 but 28
// in 1900.
int DaysInMonth(int y, int m) {
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[std::clamp(m, 1, 12) - 1];
}

}  // namespace

// The cap at 86399 keeps the hour from ever reading 24. A fraction of 0.75 gives 64800 seconds, so
// 18:00.
void TimeWeatherService::Derive() {
    const long long seconds =
        std::clamp(static_cast<long long>(std::floor(daySeconds())), 0LL, 86399LL);
    hour_ = static_cast<int>(seconds / 3600);
    minute_ = static_cast<int>(seconds / 60 % 60);
}

void TimeWeatherService::SetDayFraction(float f) {
    if (!std::isfinite(f)) {
        eng::log::Warn("clock: day fraction {} refused", f);
        return;
    }
    if (f < 0.0f || f >= 1.0f) {
        eng::log::Warn("clock: day fraction {} is outside 0..1; clamped", f);
        // The upper limit is the largest float below 1, so 1.0 becomes 23:59 of the same day and
        // not midnight.
        f = std::clamp(f, 0.0f, std::nextafter(1.0f, 0.0f));
    }
    fraction_ = f;
    Derive();
}

void TimeWeatherService::SetTime(int h, int m, int s) {
    h = std::clamp(h, 0, 23);
    m = std::clamp(m, 0, 59);
    s = std::clamp(s, 0, 59);
    // Half a second past the moment, so rounding never shows the minute before.
    fraction_ = (h * 3600.0 + m * 60.0 + s + 0.5) / 86400.0;
    Derive();
}

// The month is settled first because it limits the day: 2023, 2, 31 becomes 28 February.
void TimeWeatherService::SetDate(int y, int m, int d) {
    year = y;
    month = std::clamp(m, 1, 12);
    day = std::clamp(d, 1, DaysInMonth(year, month));
}

void TimeWeatherService::NextDay() {
    if (++day > DaysInMonth(year, month)) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

void TimeWeatherService::Advance(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(seconds > 0)) return;
    // Step through day and night at their own rates; a long step may cross a boundary.
    double f = fraction_;
    double left = seconds;
    // At the default nightLength the night rate is 1/60 per second. A step of 20 seconds from
    // 19:00 uses 12.5 to reach midnight, and the other 7.5 move the new day to 03:00.
    while (left > 0) {
        const int h = std::clamp(static_cast<int>(std::floor(f * 24.0)), 0, 23);
        const float len = IsDayHour(h) ? dayLength : nightLength;
        // A length of zero or less gives rate 0, which ends the loop: the clock stands still in
        // that part of the day.
        const double rate = len > 0 ? 1.0 / (len * 60.0) : 0.0;  // fraction per second
        if (rate <= 0) break;
        const double boundary = IsDayHour(h)           ? kFirstNightHour / 24.0
                                : h >= kFirstNightHour ? 1.0
                                                       : kFirstDayHour / 24.0;
        const double need = (boundary - f) / rate;
        if (need > left) {
            f += left * rate;
            left = 0;
        } else {
            // Landing on the boundary itself, not on a rounded sum, makes the next pass pick the
            // rate that starts there.
            f = boundary;
            left -= need;
        }
        if (f >= 1.0) {
            f -= 1.0;
            NextDay();
        }
    }
    fraction_ = f >= 1.0 ? 0.0 : f;
    Derive();
}

void TimeWeatherService::Update() {
    Advance(time().deltaTime);
}

std::string TimeWeatherService::weatherName() const {
    switch (weather_) {
        case 1:
            return "Foggy";
        case 3:
            return temperature <= 32 ? "Heavy Snow" : "Heavy Rain & Thunder Storm";
        case 8:
            return "Clear";
        case 11:
            return "Mostly Cloudy";
        case 12:
            return "Heavy Rain (No Thunder)";
        default:
            return "Clear";  // codes we do not draw look like a clear day
    }
}

glm::vec3 TimeWeatherService::SunDirection() const {
    // The sun rises in the east (+X) at 06:00, stands highest at noon, sets at 18:00.
    const float a = (dayFraction() - 0.25f) * 2.0f * 3.14159265f;
    return glm::normalize(glm::vec3(std::cos(a), std::sin(a), 0.3f));
}

glm::vec4 TimeWeatherService::LightColor() const {
    const float height = SunDirection().y;
    // The day share is 0 at heights of -0.05 and below, 0.2 at the horizon and 1 from 0.2 up, so
    // dawn starts before sunrise. SkyColor uses the same formula and has to change with it.
    const float day = eng::math::Clamp01(height * 4.0f + 0.2f);
    // Warm near the horizon, white at noon, a dim blue moonlight at night.
    const glm::vec3 warm(1.0f, 0.6f, 0.35f), noon(1.0f, 0.97f, 0.9f), moon(0.35f, 0.4f, 0.6f);
    const glm::vec3 sun = glm::mix(warm, noon, eng::math::Clamp01(height * 2.0f));
    const glm::vec3 c = glm::mix(moon, sun, day);
    float intensity = glm::mix(0.15f, 1.0f, day);
    if (weather_ == 1 || weather_ == 3 || weather_ == 11 || weather_ == 12) intensity *= 0.6f;
    return {c, intensity};
}

glm::vec3 TimeWeatherService::SkyColor() const {
    const float day = eng::math::Clamp01(SunDirection().y * 4.0f + 0.2f);
    const glm::vec3 night(0.02f, 0.03f, 0.08f), blue(0.45f, 0.65f, 0.95f), grey(0.55f, 0.58f, 0.6f);
    const bool overcast = weather_ == 1 || weather_ == 3 || weather_ == 11 || weather_ == 12;
    return glm::mix(night, overcast ? grey : blue, day);
}

void TimeWeatherService::Inspect(eng::Inspector& in) const {
    in.Field("hour", hour_);
    in.Field("minute", minute_);
    in.Field("dayFraction", dayFraction());
    in.Field("dayLength", dayLength);
    in.Field("nightLength", nightLength);
    in.Field("daySounds", daySounds);
    in.Field("dayShadows", dayShadows);
    in.Field("weatherCode", weather_);
    in.Field("weatherName", weatherName());
    in.Field("temperature", temperature);
    in.Field("year", year);
    in.Field("month", month);
    in.Field("day", day);
}

}  // namespace vornet
