#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "src/core/RegistryLookup.h"
#include "src/core/TimeWeatherService.h"
#include "src/day/WeatherIcons.h"

namespace eng::ui {
class Text;
class Image;
}  // namespace eng::ui

namespace vornet {

class Clock;

// The on-screen clock's process-wide fields: the clock as last read (the school gate reads
// them).
struct ClockDispState {
    int Hour = 0;
    int Minute = 0;
};

// The on-screen clock: shows the time (24-hour "时间:H:MM", or the date with a 12-hour time)
// and the weather icon, and drives the hands of the school's main clock.
class ClockDisp : public eng::Component {
  public:
    // The clock as last read; other parts of the game (the school gate) read these.
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static ClockDispState processWide;
    static inline int& Hour = processWide.Hour;
    static inline int& Minute = processWide.Minute;

    eng::Handle<eng::ui::Image> WeatherImage;
    // The eleven pictures; those left empty are drawn by our own code when first shown.
    eng::TexturePtr ClearWeatherIcon, MostlyClearWeatherIcon, PartlyCloudyWeatherIcon,
        MostlyCloudyWeatherIcon, LightRainWeatherIcon, HeavyRainWeatherIcon,
        ThunderStormsWeatherIcon, LightSnowWeatherIcon, HeavySnowWeatherIcon, FoggyWeatherIcon,
        WindyWeatherIcon;
    bool use12hourclock = false;
    eng::Handle<eng::ui::Text> ClockText;
    eng::Handle<Clock> clockObj;
    bool bUpdateIconFlag = false;
    float IconUpdateCount = 0.0f;

    // The weather icon is refreshed one second later (after a weather change).
    void OnUpdateICon() { bUpdateIconFlag = true; }
    void UpdateIcons();

    // The clock face for a time: "时间:8:05", or "2018/4/9/AM 08:05" in 12-hour mode.
    static std::string FormatClock(bool twelveHour, int hour, int minute, int year, int month,
                                   int day);
    const std::string& text() const { return text_; }
    const eng::TexturePtr& shownIcon() const { return shown_; }

    void Start() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    TimeWeatherService* Service() const;
    void Show(eng::TexturePtr& icon, WeatherIcon kind);

    mutable RegistryLookup clock_{TimeWeatherService::kObjectName};
    std::string text_;
    eng::TexturePtr shown_;
};

}  // namespace vornet
