/*
 * Gives the console its commands and paths for the game mode, save slots, the clock, waiting for a
 * clock time and rewarded videos. Handlers look up the clock, the record and the stores when they
 * are called, so registering them needs none of these to exist yet. The commands write shared
 * static state in SaveData, SaveManager and AdsService, and the paths read it back as JSON, so a
 * script can change something and then check it.
 */
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/core/GameStores.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/SlotOpening.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/platform/AdsService.h"
#include "src/player/SaveNotice.h"

namespace vornet {
namespace {

using Result = Console::Result;
using Json = Console::Json;

// The shared handle comes first, then the active scene, then the persistent one. The result can be
// null, and callers look it up again on each call because a scene change may replace the clock.
TimeWeatherService* FindClock(eng::Engine& engine) {
    if (TimeWeatherService* c = VariableMgr::timeWeatherService.get()) return c;
    if (auto* c = engine.activeScene().FindObjectOfType<TimeWeatherService>(true)) return c;
    return engine.persistentScene().FindObjectOfType<TimeWeatherService>(true);
}

// "HH:MM" or "HH:MM:SS" with each part in range.
bool ParseClock(std::string_view text, int& h, int& m, int& s) {
    // The outputs are overwritten even when parsing fails. Starting from zero makes "07:30" come
    // out as 7, 30 and 0 seconds.
    h = m = s = 0;
    char tail = 0;
    const std::string t(text);
    // The extra %c catches text after the seconds: "07:30:15" converts three items, while
    // "07:30:15x" converts four and is refused.
    const int n = std::sscanf(t.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail);
    if (n == 2) {
        // Two numbers count only with a single colon. "07:30:" also converts two, but its first
        // and last colons differ, so the unfinished seconds are refused.
        if (t.find(':') != t.rfind(':')) return false;
    } else if (n != 3) {
        return false;
    }
    return h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59;
}

bool ParseSlot(const std::string& text, int& slot) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The number must use up the text and lie in 0..kSlots-1: "3x" stops at the x and is refused.
    // A value too large for long is clamped by strtol and then fails the range test. The slot is
    // written only on success.
    if (text.empty() || *end || v < 0 || v >= SaveManager::kSlots) return false;
    slot = static_cast<int>(v);
    return true;
}

Json SaveDataJson() {
    Json j = Json::object();
    // The visitor is generic because the fields differ in type; each one becomes a key under its
    // own name.
    SaveDataState::VisitFields(SaveData::processWide, [&j](const char* name, const auto& value) {
        j[name] = eng::Inspector::ToJson(value);
    });
    return j;
}

}  // namespace

// The handlers keep references to the engine and the console, not copies, so both must outlive the
// registrations.
void RegisterCoreCommands(Console& console, Game& ctx) {
    eng::Engine& engine = ctx.engine;
    console.RegisterCommand("mode", [](const auto& args, std::string_view) {
        if (args.size() != 1 || (args[0] != "free" && args[0] != "story"))
            return Result::Error("usage: mode free | mode story");
        SaveData::GameMode = args[0] == "story" ? 1 : 0;
        return Result::Ok();
    });
    console.RegisterCommand("slot", [](const auto& args, std::string_view) {
        int slot = 0;
        // Reads args[1], so call it only from a branch that has checked the argument count. The
        // log is named only when the store does keep data; otherwise the store's own problem is
        // the answer.
        auto notKept = [&](const std::string& what) {
            const auto& db = GameStores::Db();
            return Result::Fail("slot " + args[1] + ": " + what +
                                (db.keeps() ? " (see the log)" : ": " + db.problem()));
        };
        if (args.size() == 3 && args[0] == "new" && ParseSlot(args[1], slot) &&
            (args[2] == "female" || args[2] == "male")) {
            const bool female = args[2] == "female";
            // The gender is kept twice with opposite senses: female is GenderNo 0 but bFemale
            // true. Both must be set together, and neither is put back here if the save fails.
            SaveData::GenderNo = female ? 0 : 1;
            SaveManager::Init();
            SaveManager::m_data->bFemale = female;
            if (!SaveManager::Save(slot)) return notKept("not stored");
            return Result::Ok();
        }
        if (args.size() == 2 && args[0] == "load" && ParseSlot(args[1], slot)) {
            if (!SaveManager::IsGameFile(slot))
                return Result::Error("slot " + args[1] + " is empty");
            if (!SaveManager::Load(slot))
                return Result::Error("slot " + args[1] + " cannot be read (see the log)");
            // The loaded record reaches the game's working data only through this call, made after
            // Load succeeds; an empty or unreadable slot returns before it.
            SetDataFromSaveData(*SaveManager::m_data);
            return Result::Ok();
        }
        if (args.size() == 2 && args[0] == "delete" && ParseSlot(args[1], slot)) {
            if (!SaveManager::RemoveGameFile(slot)) return notKept("not deleted");
            return Result::Ok();
        }
        return Result::Error(
            "usage: slot new N female|male | slot load N | slot delete N (N is 0..9)");
    });
    // The in-game save (the phone's and the edit panel's save): the world into the current
    // record and its slot.
    console.RegisterCommand("save", [](const auto& args, std::string_view) {
        if (!args.empty()) return Result::Error("usage: save");
        if (!SaveData::IsStoryMode()) return Result::Fail("save: a free game is never stored");
        if (!SaveManager::m_data) return Result::Fail("save: there is no current record");
        if (!SaveWithNotice()) {
            const auto& db = GameStores::Db();
            return Result::Fail("save: not stored" +
                                (db.keeps() ? std::string(" (see the log)") : ": " + db.problem()));
        }
        return Result::Ok();
    });
    console.RegisterCommand("clock", [&engine, &console](const auto& args, std::string_view) {
        // The extension gets the words first. An empty answer means they are not its own and they
        // are read as a time; any result it does give, even an error, is final.
        if (const auto& more = console.clockExtension())
            if (auto r = more(args)) return std::move(*r);
        int h, m, s;
        if (args.size() != 1 || !ParseClock(args[0], h, m, s))
            return Result::Error(
                "usage: clock HH:MM[:SS] | clock jump FRACTION | clock club | clock 12h|24h");
        TimeWeatherService* clock = FindClock(engine);
        if (!clock) return Result::Error("clock: there is no clock in this scene");
        clock->SetTime(h, m, s);
        return Result::Ok();
    });
    console.SetRunUntil([&console, &engine](std::string_view text) {
        int h, m, s;
        // Seconds are refused unless zero because the loop below compares only hour and minute.
        if (!ParseClock(text, h, m, s) || s != 0) return Result::Error("usage: run until HH:MM");
        TimeWeatherService* clock = FindClock(engine);
        if (!clock) return Result::Error("run until: there is no clock in this scene");
        if (engine.time().timeScale <= 0.0f)
            return Result::Fail("run until " + std::string(text) +
                                ": game time is paused (timescale 0), the clock cannot move");
        // The loop runs frames that may destroy the clock, so it is watched through a handle that
        // can be tested again, not through the raw pointer.
        eng::Handle<TimeWeatherService> watched(clock);
        // Capped at one game day of clock travel, at the console's frame and wall-time limits,
        // and at a clock that stands still (a frame length too small to move it).
        constexpr int kStillFrames = 3600;
        double travelled = 0;
        double last = clock->daySeconds();
        int still = 0;
        Console::Wait wait(console);
        std::string why = "the clock went round a whole day without reading it";
        while (watched && !engine.quitRequested()) {
            // Tested before the first step, so a clock already at the wanted minute succeeds
            // without running a frame. It also precedes the day limit, so an arrival on the last
            // step still counts.
            if (watched->hour() == h && watched->minute() == m) return Result::Ok();
            if (travelled >= 86400.0) break;
            if (!wait.Step(why)) break;
            // The step above ran game frames, so the handle must be tested again before the clock
            // is read.
            if (!watched) {
                why = "the clock is gone";
                break;
            }
            const double now = watched->daySeconds();
            // The counter grows only on frames where the clock did not move and is cleared by any
            // movement, so it takes 3600 still frames in a row to give up.
            if (now == last && ++still >= kStillFrames) {
                why = "the clock stood still for " + std::to_string(kStillFrames) + " frames";
                break;
            }
            if (now != last) still = 0;
            // A smaller reading means midnight has passed: from 86390 to 10 the clock travelled 10
            // + 86400 - 86390 = 20 seconds. Without the added day the total would fall and the
            // one-day limit would not hold.
            travelled += now >= last ? now - last : now + 86400.0 - last;
            last = now;
        }
        // Quitting ends the wait as a success even though the time was not reached.
        if (engine.quitRequested()) return Result::Ok();
        return Result::Fail("run until " + std::string(text) + ": " + why);
    });
    // Rewarded videos: ask for one as a screen would, or make the provider's answer arrive
    // (granted or refused) at the end of the next frame; the path `ads` lists both.
    console.RegisterCommand("ads", [](const auto& args, std::string_view) {
        if (args.size() == 2 && args[0] == "request") {
            AdsService::ShowRewardedVideo(args[1]);
            return Result::Ok();
        }
        if (args.size() == 3 && args[0] == "report" &&
            (args[2] == "granted" || args[2] == "refused")) {
            AdsService::QueueReport({args[1], args[2] == "granted"});
            return Result::Ok();
        }
        return Result::Error("usage: ads request TAG | ads report TAG granted|refused");
    });
    console.RegisterPath("ads", [](const auto& arg) -> std::optional<Json> {
        // An indexed form such as ads[0] gets nullopt, meaning the path has no such entry. That
        // differs from a JSON null, with which `record` and `clock` answer when there is nothing
        // to show.
        if (arg) return std::nullopt;
        Json reports = Json::array();
        for (const RewardReport& r : AdsService::reports)
            reports.push_back({{"tag", r.tag}, {"success", r.success}});
        return Json{{"requests", AdsService::requests}, {"reports", reports}};
    });
    console.RegisterPath("record", [](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        if (!SaveManager::m_data) return Json();
        // The record serialises itself to text, which is parsed again so that the path yields
        // structured JSON and not one long string.
        return Json::parse(SaveManager::m_data->ToJson());
    });
    console.RegisterPath("savedata", [](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        return SaveDataJson();
    });
    console.RegisterPath("clock", [&engine](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        TimeWeatherService* clock = FindClock(engine);
        if (!clock) return Json();
        // The clock reads as its face, "07:30"; the service's own fields are under
        // TimeWeather.TimeWeatherService.
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", clock->hour(), clock->minute());
        return Json(text);
    });
}

}  // namespace vornet
