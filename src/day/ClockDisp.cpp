/*
 * Reads the time service each frame and passes the result on to the clock text, the shared Hour
 * and Minute, and the main clock's hands. Start sets the date and, in a story game, the saved time
 * before the first icon is chosen. A later weather change only raises a flag, and Update refreshes
 * the icon after a delay. Without the service these steps do nothing and the last values stay.
 */
#include "src/day/ClockDisp.h"

#include <spdlog/fmt/fmt.h>

#include "engine/core/Core.h"
#include "engine/ui/Elements.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/day/Clock.h"
#include "src/platform/DeviceClock.h"
#include "src/platform/ProcessState.h"

namespace vornet {

ClockDispState ClockDisp::processWide;
namespace {
const ProcessState kReset{[] { ClockDisp::processWide = {}; }};
}  // namespace

// Only the 12-hour form uses the date. The 24-hour form pads the minute but not the hour; the
// 12-hour form pads both, so 15:07 on 9 April 2018 gives "2018/4/9/PM 03:07".
std::string ClockDisp::FormatClock(bool twelveHour, int hour, int minute, int year, int month,
                                   int day) {
    if (!twelveHour) return fmt::format("时间:{}:{:02}", hour, minute);
    const bool am = hour <= 12;
    return fmt::format("{}/{}/{}/{} {:02}:{:02}", year, month, day, am ? "AM" : "PM",
                       am ? hour : hour - 12, minute);
}

TimeWeatherService* ClockDisp::Service() const {
    return clock_.Get(engine(), VariableMgr::timeWeatherService);
}

void ClockDisp::Start() {
    TimeWeatherService* clock = Service();
    if (!clock) return;
    const std::tm now = DeviceClock::LocalNow();
    // std::tm counts years from 1900 and months from 0, so 118 and 3 become 2018 and 4.
    clock->SetDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    // A starting value only: GameMgr::SetTimeSpeed replaces it once a phase is set.
    clock->dayLength = 45.0f;
    clock->nightLength = 1.0f;
    // A story game resumes at the time it was saved. SetTime clamps the hour and the minute
    // each to its range, so a damaged record (minute 999) cannot carry into later hours.
    if (SaveData::GameMode == 1 && SaveManager::m_data)
        clock->SetTime(SaveManager::m_data->DayHour, SaveManager::m_data->DayMinute);
    // Show the weather the world starts with rather than an empty frame.
    UpdateIcons();
}

void ClockDisp::Update() {
    TimeWeatherService* clock = Service();
    if (!clock) return;
    Hour = clock->hour();
    Minute = clock->minute();
    text_ = FormatClock(use12hourclock, Hour, Minute, clock->year, clock->month, clock->day);
    if (eng::ui::Text* t = ClockText.get()) t->text = text_;
    if (Clock* c = clockObj.get()) {
        c->minutes = Minute;
        c->hour = Hour;
    }
    // Time adds up only while a refresh is waiting. A further OnUpdateICon during the wait does
    // not restart it, because the count goes back to zero only after the refresh.
    if (bUpdateIconFlag) {
        IconUpdateCount += time().deltaTime;
        if (IconUpdateCount > 1.0f) {
            UpdateIcons();
            IconUpdateCount = 0.0f;
            bUpdateIconFlag = false;
        }
    }
}

// The icon comes in by reference, so a picture drawn here stays in the caller's member and is
// reused the next time.
void ClockDisp::Show(eng::TexturePtr& icon, WeatherIcon kind) {
    // Icons the scene did not provide are drawn by our own code the first time they show.
    if (!icon) icon = DrawWeatherIcon(kind);
    shown_ = icon;
    if (eng::ui::Image* img = WeatherImage.get()) img->texture = icon;
}

// Picks the icon by the exact weather name; a name that matches no branch leaves the current icon
// in place.
void ClockDisp::UpdateIcons() {
    eng::log::Info("update icon");
    TimeWeatherService* clock = Service();
    if (!clock) return;
    using W = WeatherIcon;
    const std::string name = clock->weatherName();
    if (name == "Foggy")
        Show(FoggyWeatherIcon, W::Foggy);
    else if (name == "Light Rain")
        Show(LightRainWeatherIcon, W::LightRain);
    else if (name == "Heavy Rain & Thunder Storm")
        Show(ThunderStormsWeatherIcon, W::ThunderStorms);
    else if (name == "Heavy Rain (No Thunder)") {
        // This one weather name covers two pictures: 33 shows rain, while exactly 32 already shows
        // snow.
        if (clock->temperature > 32)
            Show(HeavyRainWeatherIcon, W::HeavyRain);
        else
            Show(HeavySnowWeatherIcon, W::HeavySnow);
    } else if (name == "Light Snow")
        Show(LightSnowWeatherIcon, W::LightSnow);
    else if (name == "Heavy Snow")
        Show(HeavySnowWeatherIcon, W::HeavySnow);
    else if (name == "Clear")
        Show(ClearWeatherIcon, W::Clear);
    else if (name == "Mostly Clear")
        Show(MostlyClearWeatherIcon, W::MostlyClear);
    else if (name == "Partly Cloudy")
        Show(PartlyCloudyWeatherIcon, W::PartlyCloudy);
    else if (name == "Mostly Cloudy")
        Show(MostlyCloudyWeatherIcon, W::MostlyCloudy);
    else if (name == "Falling Fall Leaves")
        Show(WindyWeatherIcon, W::Windy);
}

void ClockDisp::Inspect(eng::Inspector& in) const {
    in.Field("Hour", Hour);
    in.Field("Minute", Minute);
    in.Field("text", text_);
    in.Field("use12hourclock", use12hourclock);
    // No icon has been shown until the first match in UpdateIcons, so the null case reports an
    // empty name.
    in.Field("icon", shown_ ? shown_->name() : std::string());
    in.Field("bUpdateIconFlag", bUpdateIconFlag);
    in.Field("IconUpdateCount", IconUpdateCount);
}

}  // namespace vornet
