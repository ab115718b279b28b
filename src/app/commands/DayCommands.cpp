/*
 * Serves the school day's side of the console: money, fast time, weather, the day phase and the
 * extra forms of `clock`. Those forms are handed over as an extension that the `clock` command
 * consults when it runs, so the two registrars may run in either order. Numbers are checked as
 * doubles before they are narrowed, and the game objects are looked up on each call.
 */
#include <cmath>
#include <cstdlib>

#include "engine/core/Core.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/core/EditCanvas.h"
#include "src/core/Global.h"
#include "src/core/SaveManager.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/day/ClockDisp.h"
#include "src/day/GameMgr.h"
#include "src/platform/Game.h"

namespace vornet {

namespace {

using Result = Console::Result;

// Null when there is no object of that name or it lacks the component, which is how callers tell
// that no school day is running.
GameMgr* FindGameMgr(eng::Engine& engine) {
    eng::GameObject* g = engine.FindAny("GameMgr", true);
    return g ? g->GetComponent<GameMgr>() : nullptr;
}

// Falls back to the active scene alone and may return null, so callers must test it.
TimeWeatherService* FindService(eng::Engine& engine) {
    if (TimeWeatherService* c = VariableMgr::timeWeatherService.get()) return c;
    return engine.activeScene().FindObjectOfType<TimeWeatherService>(true);
}

// Takes whatever strtod reads, so "1e2" is 100, but the text must be used up and the value finite:
// "5x", "nan" and "1e999" are refused. The output is written even on failure.
bool ParseNumber(const std::string& text, double& v) {
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    return !text.empty() && !*end && std::isfinite(v);
}

}  // namespace

// Console commands and paths of the school day: `phase` (the day phase by name, null outside
// the world), `money` (the current record's money, null without a record), `money add N`,
// `fasttime on|off`, `weather CODE [TEMPERATURE]` and the clock jumps `clock jump FRACTION`,
// `clock club`, `clock 12h|24h` (served for `clock` when its first word is one of these).
void RegisterDayCommands(Console& console, Game& ctx) {
    using Json = Console::Json;
    eng::Engine& engine = ctx.engine;
    console.RegisterCommand("money", [](const auto& args, std::string_view) {
        double n = 0;
        // The whole-number and size tests come before the cast to int, since converting a double
        // outside int's range is undefined. "2.5" is refused, "-50" passes as a payment.
        if (args.size() != 2 || args[0] != "add" || !ParseNumber(args[1], n) ||
            n != std::floor(n) || std::fabs(n) > GameMgr::kMoneyMax)
            return Result::Error("usage: money add N (N a whole number, negative to pay)");
        if (!SaveManager::m_data) return Result::Fail("money add: there is no current record");
        if (!GameMgr::AddMoney(int(n)))
            return Result::Fail("money add " + args[1] + ": not enough money (" +
                                std::to_string(SaveManager::m_data->Money) + ")");
        return Result::Ok(SaveManager::m_data->Money);
    });
    // The edit panel's fast time: every phase of the day runs ten times as fast.
    console.RegisterCommand("fasttime", [&engine](const auto& args, std::string_view) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return Result::Error("usage: fasttime on|off");
        // The flag is set before the running game is told to set its speed. With no GameMgr the
        // flag alone changes and the command still succeeds.
        EditCanvas::bTimeFaster = args[0] == "on";
        if (GameMgr* game = FindGameMgr(engine)) game->SetTimeSpeed();
        return Result::Ok();
    });
    console.RegisterCommand("weather", [&engine](const auto& args, std::string_view) {
        double code = 0, temperature = 0;
        // The order of the tests matters: the count is checked before args[0] and args[1] are
        // read, and the temperature is examined only when given.
        if (args.empty() || args.size() > 2 || !ParseNumber(args[0], code) ||
            code != std::floor(code) || code < 0 || code > 99 ||
            (args.size() == 2 &&
             (!ParseNumber(args[1], temperature) || temperature != std::floor(temperature) ||
              std::fabs(temperature) > 200)))
            return Result::Error("usage: weather CODE [TEMPERATURE] (whole numbers, degrees F)");
        TimeWeatherService* clock = FindService(engine);
        if (!clock) return Result::Error("weather: there is no clock in this scene");
        clock->SetWeather(int(code));
        if (args.size() == 2) clock->temperature = int(temperature);
        // The displays are refreshed last, once the weather and any temperature are in place, so
        // an icon update cannot run on half-changed values.
        for (ClockDisp* disp : engine.activeScene().FindObjectsOfType<ClockDisp>(true))
            disp->OnUpdateICon();
        return Result::Ok(clock->weatherName());
    });
    console.SetClockExtension(
        [&engine, &console](const std::vector<std::string>& args) -> std::optional<Result> {
            // An empty answer hands the words back to `clock`, which then tries them as a time or
            // prints its usage. The same happens below for a first word that is not one of these.
            if (args.empty()) return std::nullopt;
            if (args[0] == "12h" || args[0] == "24h") {
                if (args.size() != 1) return Result::Error("usage: clock 12h|24h");
                auto disps = engine.activeScene().FindObjectsOfType<ClockDisp>(true);
                if (disps.empty()) return Result::Error("clock: there is no clock display here");
                for (ClockDisp* d : disps)
                    d->use12hourclock = args[0] == "12h";
                return Result::Ok();
            }
            if (args[0] == "club") {
                if (args.size() != 1) return Result::Error("usage: clock club");
                // The service is only tested for here, not used: it makes a scene without a clock
                // an error before the club time is set.
                if (!FindService(engine)) return Result::Error("clock: there is no clock here");
                Common::Global::SetClubTime(engine);
                return Result::Ok();
            }
            if (args[0] != "jump") return std::nullopt;
            double f = 0;
            if (args.size() != 2 || !ParseNumber(args[1], f) || f < 0 || f > 1)
                return Result::Error("usage: clock jump FRACTION (0..1 of the day)");
            TimeWeatherService* clock = FindService(engine);
            if (!clock) return Result::Error("clock: there is no clock in this scene");
            // As the edit panel's time buttons: write the fraction, and half a second later clear
            // the day's task, let the school day take the phase from the hour and calm everybody.
            clock->SetDayFraction(float(f));
            // This runs game frames inside the command. If the wait does not end well its result
            // is returned at once, leaving the new fraction set but the task, phase and students
            // untouched.
            if (Result waited = console.RunSeconds(0.5); waited.kind != Result::Kind::Ok)
                return waited;
            GameMgr::SetGameTask(0);
            // Looked up only after the wait, because the frames just run may have replaced or
            // removed the object.
            if (GameMgr* game = FindGameMgr(engine)) game->ChangeTime();
            Common::Global::ResetStudentFlag(engine);
            return Result::Ok();
        });
    console.RegisterPath("phase", [&engine](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        eng::GameObject* g = engine.FindAny("GameMgr", true);
        // The phase is static and can be read without any GameMgr, so the object is required
        // first; otherwise a leftover phase would be reported outside the world.
        if (!g || !g->GetComponent<GameMgr>()) return Json();
        return Json(std::string(EnumName(GameMgr::state)));
    });
    console.RegisterPath("money", [](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        if (!SaveManager::m_data) return Json();
        return Json(SaveManager::m_data->Money);
    });
}

}  // namespace vornet
