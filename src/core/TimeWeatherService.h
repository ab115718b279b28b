#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace vornet {

// The in-game clock, calendar and weather of the world. The clock runs on game time at two
// rates: `dayLength` real minutes per 24 game hours during day hours (06:00 to 18:59) and
// `nightLength` during the rest. Sky, sun and light follow the day fraction so the renderer
// can read them. Lives on the scene object "TimeWeather".
class TimeWeatherService : public eng::Component {
  public:
    static constexpr const char* kObjectName = "TimeWeather";
    static constexpr int kFirstDayHour = 6;
    static constexpr int kFirstNightHour = 19;

    float dayLength = 45.0f;   // real minutes per 24 game hours at the day rate
    float nightLength = 1.0f;  // the same at the night rate
    bool daySounds = true;
    bool dayShadows = true;
    int temperature = 68;  // degrees Fahrenheit: 32 or less turns a storm into snow
    int year = 2018, month = 4, day = 9;

    float dayFraction() const { return static_cast<float>(fraction_); }
    // Game seconds since midnight, at full precision; hour and minute are read from this one
    // count so they can never disagree.
    double daySeconds() const { return fraction_ * 86400.0; }
    // Jumps the clock; hour and minute follow at once. Values outside 0..1 are clamped and a
    // value that is not a number is refused, both with a log line.
    void SetDayFraction(float f);
    // The clock from a saved hour and minute, each clamped to its range.
    void SetTime(int hourOfDay, int minuteOfHour, int second = 0);
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    static bool IsDayHour(int h) { return h >= kFirstDayHour && h < kFirstNightHour; }

    int weatherCode() const { return weather_; }
    void SetWeather(int code) { weather_ = code; }
    std::string weatherName() const;
    void SetDate(int y, int m, int d);

    // Advances the clock by `seconds` of game time (the per-frame step uses the frame time).
    void Advance(double seconds);

    // Drawing values from the fraction: sun direction (towards the sun), its light colour and
    // intensity in rgb and a, and the sky colour.
    glm::vec3 SunDirection() const;
    glm::vec4 LightColor() const;
    glm::vec3 SkyColor() const;

    void Update() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    void Derive();
    void NextDay();

    // Kept in double: a frame of 1/10000 s moves a float fraction by less than its rounding
    // step, so the clock's speed would depend on the frame length.
    double fraction_ = 7.0 / 24.0;
    int hour_ = 7;
    int minute_ = 0;
    int weather_ = 8;
};

}  // namespace vornet
