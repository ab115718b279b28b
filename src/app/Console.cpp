/*
 * Runs text commands against the engine one line at a time, from a script file or an interactive
 * stream. Execute takes off the first word, looks it up in commands_ and hands over the rest both
 * as split words and as raw text. The reading commands rest on ReadPath, which turns a path into
 * JSON from a registered root or from a game object. Commands that let the game advance do so by
 * driving frames through driver_, and the `run` command limits them with Wait. A result is Ok,
 * Failed for a check or wait that did not hold, Error for a command that could not be carried out,
 * or Quit; RunScript turns these into exit codes and RunRepl into JSON answers.
 */
#include "src/app/Console.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Core.h"

namespace vornet {
namespace {

using Json = Console::Json;

// Expect checks against this list before it reads any path, so a mistyped operator is reported as
// such. An operator added here needs its case in Compare.
constexpr std::string_view kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};

// One step into a value: a list index when `index` is set, in which case `key` is empty, and
// otherwise a field name.
struct PathSeg {
    std::string key;
    std::optional<long long> index;
};
// A bracket directly after the root is the root's argument and not a step. `a[b].c[2]` gives root
// a, argument b, and the steps c and index 2.
struct ParsedPath {
    std::string root;
    std::optional<std::string> arg;
    std::vector<PathSeg> segs;
};

std::optional<ParsedPath> ParsePath(std::string_view p, std::string& error) {
    ParsedPath out;
    std::size_t i = 0;
    // Reads up to the next '.' or '[' and leaves i on it. The name may be empty, and the callers
    // check for that.
    auto readName = [&] {
        std::size_t s = i;
        while (i < p.size() && p[i] != '.' && p[i] != '[')
            ++i;
        return std::string(p.substr(s, i - s));
    };
    // Expects i on the '[' and moves it past the first ']' that follows, so brackets cannot nest.
    auto readBracket = [&]() -> std::optional<std::string> {
        const std::size_t close = p.find(']', i);
        if (close == std::string_view::npos) return std::nullopt;
        std::string inner(p.substr(i + 1, close - i - 1));
        i = close + 1;
        return inner;
    };
    out.root = readName();
    if (out.root.empty()) {
        error = "path '" + std::string(p) + "' has no name";
        return std::nullopt;
    }
    // Empty brackets give an empty argument and not an error; the root's own function decides
    // whether to accept it.
    if (i < p.size() && p[i] == '[') {
        out.arg = readBracket();
        if (!out.arg) {
            error = "path '" + std::string(p) + "' has an unclosed '['";
            return std::nullopt;
        }
    }
    while (i < p.size()) {
        if (p[i] == '.') {
            ++i;
            std::string k = readName();
            if (k.empty()) {
                error = "path '" + std::string(p) + "' has an empty field name";
                return std::nullopt;
            }
            out.segs.push_back({k, std::nullopt});
        } else if (p[i] == '[') {
            auto inner = readBracket();
            if (!inner || inner->empty()) {
                error = "path '" + std::string(p) + "' has a bad index";
                return std::nullopt;
            }
            char* end = nullptr;
            // The whole text has to be a number to count as an index: [3] is index 3, while [3a]
            // is the field name 3a. Empty brackets were turned away above, since they would
            // otherwise read as index 0.
            long long idx = std::strtoll(inner->c_str(), &end, 10);
            if (*end == '\0')
                out.segs.push_back({"", idx});
            else
                out.segs.push_back({*inner, std::nullopt});
        } else {
            // Reached when something other than '.' or '[' follows a closing bracket, as in
            // `a[b]c`.
            error = "path '" + std::string(p) + "' is malformed";
            return std::nullopt;
        }
    }
    return out;
}

// Walks the remaining segments through a JSON value.
std::optional<Json> Navigate(Json v, const std::vector<PathSeg>& segs, std::size_t from,
                             std::string& error) {
    // Starts at `from` because the caller may have used up the first segments already. The `error`
    // text is set just when the result is nullopt; a null JSON value is a valid answer.
    for (std::size_t k = from; k < segs.size(); ++k) {
        const PathSeg& s = segs[k];
        // Null ends the walk with null and no error, so steps below a missing value read as null
        // too.
        if (v.is_null()) return Json();
        if (s.index) {
            if (!v.is_array()) {
                error = "cannot index a non-list with [" + std::to_string(*s.index) + "]";
                return std::nullopt;
            }
            // An index outside the list reads as null, whereas a missing field in an object is an
            // error.
            if (*s.index < 0 || *s.index >= (long long)v.size()) return Json();
            // The element lives inside v, so it is copied out before v is overwritten.
            v = Json(v[std::size_t(*s.index)]);
        } else {
            if (!v.is_object() || !v.contains(s.key)) {
                error = "no field '" + s.key + "'";
                return std::nullopt;
            }
            v = Json(v[s.key]);
        }
    }
    return v;
}

// `found` tells an unknown key apart from a real value. ReadPath asks here before it looks at
// components, so these names hide a component of the same name.
Json ObjectProperty(const eng::GameObject& g, std::string_view key, bool& found) {
    found = true;
    const eng::Transform& t = g.transform();
    if (key == "name") return g.name();
    if (key == "tag") return g.tag();
    if (key == "layer") return g.layer();
    if (key == "activeSelf") return g.activeSelf();
    if (key == "activeInHierarchy") return g.activeInHierarchy();
    if (key == "position") return eng::Inspector::ToJson(t.position());
    if (key == "localPosition") return eng::Inspector::ToJson(t.localPosition());
    if (key == "rotation") return eng::Inspector::ToJson(t.rotation());
    if (key == "eulerAngles") return eng::Inspector::ToJson(t.eulerAngles());
    if (key == "childCount") return t.children().size();
    found = false;
    return nullptr;
}

// The tolerance is one millionth of the larger value, but at least 1e-6. This lets a float such as
// 0.1f equal the decimal 0.1, and near one million a difference of 0.5 still counts as equal.
bool NumEq(double a, double b) {
    return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

bool DeepEq(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return NumEq(a.get<double>(), b.get<double>());
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!DeepEq(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes, finding each key of a in b proves that both have the same keys.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !DeepEq(it.value(), b[it.key()])) return false;
        return true;
    }
    return a == b;
}

// Strips outer blanks and decodes the rest if it is a single JSON string, escapes included; other
// text comes back as it stands.
std::string Unquote(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
        s.remove_suffix(1);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        // Exceptions are off, so a failed parse gives a value that is not a string. Text like "a"
        // and "b" starts and ends with a quote but is not JSON, and so keeps its quotes.
        Json j = Json::parse(s, nullptr, false);
        if (j.is_string()) return j.get<std::string>();
    }
    return std::string(s);
}

// The next word of `text`, consumed: quoted parts (with \" and \\ escapes) may hold spaces and
// join the unquoted parts next to them, so "SeatObjList 3".position is one word.
std::string NextWord(std::string_view& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
        ++i;
    std::string w;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
        if (text[i] != '"') {
            w += text[i++];
            continue;
        }
        // An unclosed quote runs to the end of the text. A backslash takes the next character as
        // it is, whatever it is, so \n gives the letter n and not a line break.
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            w += text[i];
        }
        if (i < text.size()) ++i;  // the closing quote
    }
    text.remove_prefix(i);
    return w;
}

// %g drops trailing zeros, so 5.0 is shown as 5.
std::string FormatSeconds(double s) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// Removes a carriage return at the end as well, so lines from files with Windows line endings
// work.
std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

// Blanks are removed before the test for the end, otherwise trailing spaces would add an empty
// word. An explicit "" does count as a word, an empty one.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> out;
    for (;;) {
        while (!line.empty() && (line[0] == ' ' || line[0] == '\t' || line[0] == '\r'))
            line.remove_prefix(1);
        if (line.empty()) break;
        out.push_back(NextWord(line));
    }
    return out;
}

Console::Console(eng::Engine& engine, FrameDriver& driver) : engine_(engine), driver_(driver) {
    // The built-in commands go in during construction, so a command registered later under the
    // same name replaces them.
    RegisterBuiltins();
}

// A second registration under the same name takes the place of the first; the placeholders in
// RegisterBuiltins rely on this.
void Console::RegisterCommand(const std::string& name, Command cmd) {
    commands_[name] = std::move(cmd);
}
void Console::RegisterPath(const std::string& root, PathRoot fn) {
    paths_[root] = std::move(fn);
}

// Stops early once the engine has been asked to quit. No Wait limits apply here, so it is meant
// for small counts.
void Console::RunFrames(long long frames) {
    for (long long i = 0; i < frames && !engine_.quitRequested(); ++i)
        driver_.Frame();
}

// The real-time limit counts from construction, so create a Wait just before the loop it guards.
Console::Wait::Wait(Console& console)
    : console_(console), start_(std::chrono::steady_clock::now()) {}

// Runs one frame, or refuses and says why; `why` is left alone on success. The limits are tested
// before the frame, so a limit of 10 allows exactly 10 frames.
bool Console::Wait::Step(std::string& why) {
    const WaitLimits& limits = console_.limits_;
    if (console_.engine_.quitRequested()) {
        why = "the game quit";
        return false;
    }
    if (frames_ >= limits.frames) {
        why = "gave up after " + std::to_string(frames_) + " frames";
        return false;
    }
    // The clock is read every 64 frames only: reading it costs more than a small frame.
    if ((frames_ & 63) == 0) {
        // The first call has frames_ at 0 and so reads the clock too. Between readings up to 63
        // more frames can run past the limit.
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
        if (spent.count() >= limits.wallSeconds) {
            why = "gave up after " + std::to_string(int(spent.count())) + " s of real time (" +
                  std::to_string(frames_) + " frames)";
            return false;
        }
    }
    ++frames_;
    console_.driver_.Frame();
    return true;
}

// Waits by the engine's clock and not by a count of frames, so the number of frames depends on the
// dt and time scale in force.
Console::Result Console::RunSeconds(double seconds) {
    const eng::TimeState& t = engine_.time();
    // Paused game time cannot advance; then the wait is in real time instead.
    const bool paused = t.timeScale <= 0.0f;
    const double start = paused ? t.unscaledTime : t.time;
    // Frame times added up can land just below the target, such as 4.9999999 for 5; without this
    // margin one extra frame would run.
    const double eps = 1e-6;
    Wait wait(*this);
    std::string why;
    while ((paused ? t.unscaledTime : t.time) - start + eps < seconds) {
        if (!wait.Step(why)) {
            // A game that quits during the wait is no failure: the result is Ok, and RunScript and
            // RunRepl check quitRequested themselves.
            if (engine_.quitRequested()) break;
            char moved[64];
            std::snprintf(moved, sizeof moved, "%g", (paused ? t.unscaledTime : t.time) - start);
            return Result::Fail("run " + FormatSeconds(seconds) + "s: " + why + "; time moved " +
                                moved + " s");
        }
    }
    return Result::Ok();
}

// Looks first among the registered roots, then for a game object with a built-in property, the
// Transform or a component, in that order. Nullopt means the path could not be read and `error`
// says why; null is a proper answer.
std::optional<Json> Console::ReadPath(std::string_view path, std::string& error) {
    auto parsed = ParsePath(path, error);
    if (!parsed) return std::nullopt;
    auto fail = [&](std::string why) -> std::optional<Json> {
        error = "path '" + std::string(path) + "': " + why;
        return std::nullopt;
    };
    // A registered root hides a game object of the same name. Its function gets the argument, and
    // the segments are then walked from the first.
    if (auto it = paths_.find(parsed->root); it != paths_.end()) {
        auto base = it->second(parsed->arg);
        if (!base)
            return fail(parsed->arg ? "bad argument [" + *parsed->arg + "]" : "not available");
        std::string why;
        auto v = Navigate(*base, parsed->segs, 0, why);
        if (!v) return fail(why);
        return v;
    }
    if (parsed->arg) return fail("unknown path root '" + parsed->root + "'");
    // An object needs a field name after it; its name alone or an index directly after it is
    // refused.
    if (parsed->segs.empty() || parsed->segs[0].index)
        return fail("expected OBJECT.COMPONENT.FIELD or a known path root");
    eng::GameObject* g = engine_.FindAny(parsed->root, true);
    // This lets a script test for absence with `expect Door.activeSelf == null`. The rest of the
    // path is not checked in that case.
    if (!g) return Json();  // absent objects read as null
    const std::string& compName = parsed->segs[0].key;
    bool isProp = false;
    Json prop = ObjectProperty(*g, compName, isProp);
    if (isProp) {
        std::string why;
        // The walk starts at 1 because segment 0 was the property name: in `Door.position.x` just
        // x is left.
        auto v = Navigate(prop, parsed->segs, 1, why);
        if (!v) return fail(why);
        return v;
    }
    if (compName == "Transform") {
        if (parsed->segs.size() < 2) return fail("Transform needs a field");
        Json t = Json::object();
        // Gathers the Transform's fields into one object so that the same walk can be used.
        // ObjectProperty must know each name in this list, since `f` is not looked at.
        for (const char* k :
             {"position", "localPosition", "rotation", "eulerAngles", "childCount"}) {
            bool f = false;
            t[k] = ObjectProperty(*g, k, f);
        }
        std::string why;
        auto v = Navigate(t, parsed->segs, 1, why);
        if (!v) return fail(why);
        return v;
    }
    for (const auto& c : g->components()) {
        // The first component whose type name matches answers, so a second one of the same type on
        // the object cannot be reached by path.
        if (c->TypeName() != compName) continue;
        eng::Inspector insp;
        insp.Field("enabled", c->enabled());
        c->Inspect(insp);
        // With no field named, the answer is the whole set of inspected fields together with
        // `enabled`.
        if (parsed->segs.size() < 2) return insp.fields();
        std::string why;
        auto v = Navigate(insp.fields(), parsed->segs, 1, why);
        if (!v) return fail(why);
        return v;
    }
    return fail("object '" + g->name() + "' has no component or property '" + compName + "'");
}

// The return value says whether the comparison holds, and `ok` whether the operator could be used.
// Values of types that cannot be ordered just do not hold, so null < 5 is a failed check and not a
// script error.
bool Console::Compare(const Json& got, std::string_view op, const Json& want, bool& ok) {
    ok = true;
    if (op == "==") return DeepEq(got, want);
    if (op == "!=") return !DeepEq(got, want);
    // Means a substring for two strings, an equal element for a list, and the presence of a key
    // for an object.
    if (op == "contains") {
        if (got.is_string() && want.is_string())
            return got.get<std::string>().find(want.get<std::string>()) != std::string::npos;
        if (got.is_array()) {
            for (const auto& e : got)
                if (DeepEq(e, want)) return true;
            return false;
        }
        if (got.is_object() && want.is_string()) return got.contains(want.get<std::string>());
        return false;
    }
    const bool nums = got.is_number() && want.is_number();
    const bool strs = got.is_string() && want.is_string();
    if (!nums && !strs) return false;
    auto less = [&](const Json& a, const Json& b) {
        return nums ? a.get<double>() < b.get<double>()
                    : a.get<std::string>() < b.get<std::string>();
    };
    // Ordering respects the same tolerance as equality: 0.9999999999 counts as equal to 1, so `<`
    // fails there and `<=` holds.
    const bool eq = nums ? NumEq(got.get<double>(), want.get<double>()) : got == want;
    if (op == "<") return !eq && less(got, want);
    if (op == "<=") return eq || less(got, want);
    if (op == ">") return !eq && less(want, got);
    if (op == ">=") return eq || less(want, got);
    ok = false;
    return false;
}

// An unreadable path or value is an Error, while a comparison that does not hold is a Failed, so a
// script can tell a mistake in itself from a wrong state of the game.
Console::Result Console::Expect(std::string_view rest) {
    std::string_view text = rest;
    // The path may hold quoted parts with spaces ("SeatObjList 3".position.x), as in `get`.
    const std::string path = NextWord(text);
    const std::string op = NextWord(text);
    // The value is the untouched rest of the line, so JSON with spaces and quotes such as "x y"
    // arrives whole.
    const std::string valueText = Trim(text);
    if (path.empty() || op.empty() || valueText.empty())
        return Result::Error("usage: expect PATH OP VALUE (VALUE is JSON or @PATH)");
    if (std::find(std::begin(kOps), std::end(kOps), op) == std::end(kOps))
        return Result::Error("unknown operator '" + op + "'");
    std::string err;
    Json want;
    if (valueText[0] == '@') {
        // Another path's value: two readings of the game compared with each other.
        std::string_view other = std::string_view(valueText).substr(1);
        const std::string otherPath = NextWord(other);
        // The second path must be a single word with nothing after it; names with spaces need
        // quotes here too.
        if (otherPath.empty() || !Trim(other).empty())
            return Result::Error("usage: expect PATH OP @PATH");
        auto v = ReadPath(otherPath, err);
        if (!v) return Result::Error(err);
        want = std::move(*v);
    } else {
        // Exceptions are off, so bad JSON gives a discarded value. A bare word without quotes ends
        // up here as an error.
        want = Json::parse(valueText, nullptr, false);
        if (want.is_discarded()) return Result::Error("value is not JSON: " + valueText);
    }
    auto got = ReadPath(path, err);
    if (!got) return Result::Error(err);
    bool ok = true;
    const bool held = Compare(*got, op, want, ok);
    if (!ok) return Result::Error("operator '" + op + "' does not apply");
    // The value read goes back with the success, so the interactive answer can show it.
    if (held) return Result::Ok(*got);
    // For a value taken from another path both the path and what it read are shown, since the path
    // alone would not explain the failure.
    const std::string shown = valueText[0] == '@' ? valueText + " = " + want.dump() : valueText;
    return Result::Fail("expect " + path + " " + op + " " + shown + " (got " + got->dump() + ")");
}

void Console::RegisterBuiltins() {
    RegisterCommand("scene", [this](const auto& args, std::string_view) {
        if (args.size() != 1) return Result::Error("usage: scene NAME");
        if (!engine_.OpenSceneNow(args[0]))
            return Result::Error("no scene named '" + args[0] + "'");
        // One frame runs before the command returns, so the next line of the script meets a scene
        // that has already had a frame.
        RunFrames(1);
        return Result::Ok();
    });
    // The game's own scene change: the load is taken at the end of a frame, as every scene
    // change in the game is, and one more frame lets the new scene's first frame pass. (The
    // loading screen will take over here once it exists.)
    RegisterCommand("load", [this](const auto& args, std::string_view) {
        if (args.size() != 1) return Result::Error("usage: load NAME");
        if (!engine_.scenes().Has(args[0]))
            return Result::Error("no scene named '" + args[0] + "'");
        if (!engine_.scenes().LoadScene(args[0]))
            return Result::Fail("load " + args[0] + ": the scene did not load");
        RunFrames(2);
        // A load that was accepted may still not have opened, so the name of the active scene is
        // checked after the frames.
        if (engine_.scenes().activeSceneName() != args[0])
            return Result::Fail("load " + args[0] + ": the scene did not open");
        return Result::Ok();
    });
    RegisterCommand("run", [this](const auto& args, std::string_view) {
        if (args.empty()) return Result::Error("usage: run 5s | run 120f | run until HH:MM");
        if (args[0] == "until") {
            if (args.size() != 2) return Result::Error("usage: run until HH:MM");
            // The function behind this form is set from elsewhere and may be empty, and calling it
            // then would throw.
            if (!runUntil_)
                return Result::Error("run until needs the game clock (not in this scene)");
            return runUntil_(args[1]);
        }
        if (args.size() != 1) return Result::Error("usage: run 5s | run 120f");
        const std::string& a = args[0];
        char* end = nullptr;
        // The unit is whatever strtod leaves over: 120f gives 120 and f. If no number was read,
        // `end` stays at the start of the text. strtod also accepts inf and nan, which the
        // isfinite test turns away.
        const double n = std::strtod(a.c_str(), &end);
        const std::string unit = end ? std::string(end) : "";
        if (end == a.c_str() || !std::isfinite(n) || n < 0)
            return Result::Error("bad duration '" + a + "'");
        if (unit == "s") return RunSeconds(n);
        if (unit == "f") {
            if (n != std::floor(n)) return Result::Error("frames must be whole: '" + a + "'");
            // Refused before any frame runs, and this also keeps n small enough for the cast to
            // long long below.
            if (n > double(limits_.frames))
                return Result::Error("run " + a + ": at most " + std::to_string(limits_.frames) +
                                     " frames at a time");
            Wait wait(*this);
            std::string why;
            while (wait.frames() < (long long)n)
                if (!wait.Step(why)) {
                    if (engine_.quitRequested()) break;
                    return Result::Fail("run " + a + ": " + why);
                }
            return Result::Ok();
        }
        return Result::Error("duration needs s or f: '" + a + "'");
    });
    RegisterCommand("dt", [this](const auto& args, std::string_view) {
        char* end = nullptr;
        // `end` stays null when the count of arguments is wrong, so the count has to be tested
        // before *end. The range is written as a negation so that NaN is rejected as well.
        const double v = args.size() == 1 ? std::strtod(args[0].c_str(), &end) : 0;
        if (args.size() != 1 || *end || !(v > 0 && v <= 1))
            return Result::Error("usage: dt SECONDS (0 < SECONDS <= 1)");
        driver_.SetDt(float(v));
        return Result::Ok();
    });
    RegisterCommand("timescale", [this](const auto& args, std::string_view) {
        char* end = nullptr;
        // Follows the same pattern as `dt`, but 0 is allowed: it pauses game time, and `run` in
        // seconds then goes by unscaled time.
        const double v = args.size() == 1 ? std::strtod(args[0].c_str(), &end) : -1;
        if (args.size() != 1 || *end || !(v >= 0 && v <= 100))
            return Result::Error("usage: timescale X (0..100)");
        engine_.time().timeScale = float(v);
        return Result::Ok();
    });
    // Splitting has already removed the quotes, so a name with spaces arrives here as one argument
    // if it was quoted.
    RegisterCommand("get", [this](const auto& args, std::string_view) {
        if (args.size() != 1) return Result::Error("usage: get PATH");
        std::string err;
        auto v = ReadPath(args[0], err);
        if (!v) return Result::Error(err);
        return Result::Ok(*v);
    });
    // Takes the raw text, since split words would lose the quotes that a JSON string value needs.
    RegisterCommand("expect", [this](const auto&, std::string_view rest) { return Expect(rest); });
    RegisterCommand("mark", [this](const auto& args, std::string_view) {
        if (!args.empty()) return Result::Error("usage: mark");
        // Remembers the latest log number, and `expect-log` and `expect-no-log` search from it.
        // The listeners let other checks start afresh at the same point.
        logMark_ = eng::log::LastSeq();
        for (auto& fn : markListeners_)
            fn();
        return Result::Ok();
    });
    RegisterCommand("expect-log", [this](const auto&, std::string_view rest) {
        // Works on the raw text, so a phrase with spaces needs no quotes; quotes around the whole
        // are removed if present.
        const std::string text = Unquote(rest);
        if (text.empty()) return Result::Error("usage: expect-log TEXT");
        if (eng::log::ContainsSince(logMark_, text)) return Result::Ok();
        return Result::Fail("expect-log \"" + text + "\": no such log line since the last mark");
    });
    RegisterCommand("expect-no-log", [this](const auto&, std::string_view rest) {
        const std::string text = Unquote(rest);
        if (text.empty()) return Result::Error("usage: expect-no-log TEXT");
        if (!eng::log::ContainsSince(logMark_, text)) return Result::Ok();
        return Result::Fail("expect-no-log \"" + text + "\": such a log line since the last mark");
    });
    // Returns the Quit kind, which ends the script or session, and does not itself ask the engine
    // to quit.
    RegisterCommand("quit", [this](const auto&, std::string_view) {
        return Result{Result::Kind::Quit, nullptr, {}};
    });

    RegisterPath("scene", [this](const auto& arg) -> std::optional<Json> {
        // Returning nullopt tells ReadPath that the argument is not accepted, so `scene[x]` is
        // reported as a bad argument.
        if (arg) return std::nullopt;
        return Json(engine_.scenes().activeSceneName());
    });
    RegisterPath("log", [](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        Json a = Json::array();
        auto lines = eng::log::Since(0);
        const std::size_t keep = 100;
        // Keeps the last 100 lines: with 250 in the log it starts at 150. The test comes before
        // the subtraction because the sizes are unsigned and would wrap below zero.
        for (std::size_t i = lines.size() > keep ? lines.size() - keep : 0; i < lines.size(); ++i)
            a.push_back(lines[i].text);
        return a;
    });
    RegisterPath("count", [this](const auto& arg) -> std::optional<Json> {
        // The tag is required: `count[Seat]` reads the count for Seat, while plain `count` is an
        // error.
        if (!arg || arg->empty()) return std::nullopt;
        return Json(engine_.CountWithTag(*arg));
    });

    // Commands of the game that other parts of the build register; until they do, a script
    // using them gets a clear error rather than "unknown command".
    for (const char* name : {"mode", "slot", "clock", "press", "hold", "release", "stick", "look",
                             "tap", "type", "teleport", "expect-sound", "screenshot"}) {
        // The lambda keeps just the pointer, which stays valid because it points at a string
        // literal.
        RegisterCommand(name, [name](const auto&, std::string_view) {
            return Result::Error(std::string("command '") + name +
                                 "' is not available in this build yet");
        });
    }
}

Console::Result Console::Execute(std::string_view line) {
    std::string text = Trim(line);
    // Blank lines and comments succeed and do nothing.
    if (text.empty() || text[0] == '#') return Result::Ok();
    const auto sp = text.find_first_of(" \t");
    const std::string word = text.substr(0, sp);
    // A view into the local `text`, so a command must not keep it after it returns.
    const std::string_view rest =
        sp == std::string::npos ? std::string_view() : std::string_view(text).substr(sp + 1);
    auto it = commands_.find(word);
    if (it == commands_.end()) return Result::Error("unknown command '" + word + "'");
    // Commands get both forms: the split words for simple arguments, and the raw text for those
    // that handle quoting themselves.
    return it->second(SplitWords(rest), rest);
}

// Runs lines until the first one that does not succeed. The exit code is 0 when the script ends or
// quits, 1 when a check or wait fails, and 2 when the file cannot be read or a command is in
// error.
int Console::RunScript(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::ifstream in;
    // A folder opens as a stream that simply has no lines; it is not a script.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file);
    if (!in.is_open()) {
        err << "ERROR: cannot read script '" << file.string() << "': "
            << (std::filesystem::is_directory(file, ec) ? "it is a folder" : "cannot open it")
            << "\n";
        return 2;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Editors may start a UTF-8 file with a byte-order mark; it is not part of the command.
        if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        Result r = Execute(line);
        switch (r.kind) {
            case Result::Kind::Ok:
                // `get` prints its value, one JSON line, so scripts can report what they saw.
                if (const auto w = SplitWords(line); !w.empty() && w.front() == "get")
                    out << r.value.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
                break;
            case Result::Kind::Quit:
                return 0;
            case Result::Kind::Failed:
                out << "FAIL line " << lineNo << ": " << r.message << "\n";
                return 1;
            case Result::Kind::Error:
                err << "ERROR line " << lineNo << ": " << r.message << "\n";
                return 2;
        }
        // Tested after the result is handled, so a failure on the line where the game quits is
        // still reported.
        if (engine_.quitRequested()) return 0;
    }
    return 0;
}

// Answers each command with one line of JSON. Unlike in a script, a failure or error does not end
// the session, and the return value is 0 in either case.
int Console::RunRepl(std::istream& in, std::ostream& out) {
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
        if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        const std::string text = Trim(line);
        // Blank lines and comments get no answer, so whoever reads the output must not wait for
        // one.
        if (text.empty() || text[0] == '#') continue;
        Result r = Execute(text);
        Json answer = Json::object();
        switch (r.kind) {
            case Result::Kind::Ok:
                answer["ok"] = true;
                // Null values are left out except for `get`, where null is the answer itself, for
                // instance for an object that does not exist.
                if (!r.value.is_null() || text.rfind("get ", 0) == 0) answer["value"] = r.value;
                break;
            case Result::Kind::Quit:
                answer["ok"] = true;
                break;
            case Result::Kind::Failed:
                answer["ok"] = false;
                answer["fail"] = r.message;
                break;
            case Result::Kind::Error:
                answer["ok"] = false;
                answer["error"] = r.message;
                break;
        }
        // Invalid UTF-8 is replaced, because dump would throw on it by default. std::endl flushes,
        // so a program at the other end of a pipe gets the answer at once.
        out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        // Comes after the output, so the command that quits is answered too.
        if (r.kind == Result::Kind::Quit || engine_.quitRequested()) break;
    }
    return 0;
}

}  // namespace vornet
