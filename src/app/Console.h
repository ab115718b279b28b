#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace vornet {

// Steps one frame of whatever is running (headless: a fixed-length tick; windowed: events,
// tick, draw, present).
class FrameDriver {
  public:
    virtual ~FrameDriver() = default;
    virtual void Frame() = 0;
    virtual float dt() const = 0;
    virtual void SetDt(float seconds) = 0;
    virtual bool windowed() const { return false; }
};

// The automation console: scenario scripts (--script) and the line protocol (--repl). Its
// commands and paths are the contract that acceptance checks drive the game through; the
// engine-level ones are built in, the game registers the rest.
class Console {
  public:
    using Json = nlohmann::ordered_json;

    struct Result {
        enum class Kind { Ok, Failed, Error, Quit };
        Kind kind = Kind::Ok;
        Json value;           // for `get`
        std::string message;  // why it failed or was refused
        static Result Ok(Json v = nullptr) { return {Kind::Ok, std::move(v), {}}; }
        static Result Fail(std::string m) { return {Kind::Failed, nullptr, std::move(m)}; }
        static Result Error(std::string m) { return {Kind::Error, nullptr, std::move(m)}; }
    };
    // args: the words after the command; rest: the raw text after the command word.
    using Command =
        std::function<Result(const std::vector<std::string>& args, std::string_view rest)>;
    // A path root such as `record` or `count[TAG]`: gets the text in brackets (if any) and
    // returns the value the rest of the path is read from (null when absent).
    using PathRoot = std::function<std::optional<Json>(const std::optional<std::string>& arg)>;

    Console(eng::Engine& engine, FrameDriver& driver);

    void RegisterCommand(const std::string& name, Command cmd);
    void RegisterPath(const std::string& root, PathRoot fn);
    // Called by `mark`, so that other recorders (sounds) can set their own marks.
    void OnMark(std::function<void()> fn) { markListeners_.push_back(std::move(fn)); }
    // `run until HH:MM` is served by the game clock once it exists.
    void SetRunUntil(std::function<Result(std::string_view hhmm)> fn) { runUntil_ = std::move(fn); }
    // `clock WORD ...` forms served by the school day (jumps, the 12-hour face); answers
    // nothing for a form it does not know, which `clock` then reads as a time.
    using ClockExtension = std::function<std::optional<Result>(const std::vector<std::string>&)>;
    void SetClockExtension(ClockExtension fn) { clockExtension_ = std::move(fn); }
    const ClockExtension& clockExtension() const { return clockExtension_; }

    Result Execute(std::string_view line);
    // 0 every expectation held, 1 the first failed one, 2 a script error.
    int RunScript(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
    int RunRepl(std::istream& in, std::ostream& out);

    // Every waiting command (`run Ns`, `run Nf`, `run until`) ends within these, so that a
    // script always ends: a frozen clock, a paused game or a frame length that moves nothing
    // makes the wait fail with a line saying which limit it reached.
    struct WaitLimits {
        long long frames = 10'000'000;
        double wallSeconds = 300.0;  // below the test runner's 600 s, so a stuck script says why
    };
    void SetWaitLimits(WaitLimits limits) { limits_ = limits; }
    const WaitLimits& waitLimits() const { return limits_; }
    // The budget of one waiting command. Step runs one frame; it answers false, with `why`,
    // once the wait has used up its frames or its wall time (or the game is quitting).
    class Wait {
      public:
        explicit Wait(Console& console);
        bool Step(std::string& why);
        long long frames() const { return frames_; }

      private:
        Console& console_;
        long long frames_ = 0;
        std::chrono::steady_clock::time_point start_;
    };

    // Reads a path as JSON; nullopt with `error` set when the path is malformed.
    std::optional<Json> ReadPath(std::string_view path, std::string& error);
    void RunFrames(long long frames);
    // Steps frames until at least `seconds` of game time have passed.
    Result RunSeconds(double seconds);

    eng::Engine& engine() { return engine_; }
    FrameDriver& driver() { return driver_; }
    std::uint64_t logMark() const { return logMark_; }

    // Value comparison used by `expect`: numbers compare with a small relative tolerance.
    static bool Compare(const Json& got, std::string_view op, const Json& want, bool& ok);

  private:
    void RegisterBuiltins();
    Result Expect(std::string_view rest);

    eng::Engine& engine_;
    FrameDriver& driver_;
    std::map<std::string, Command, std::less<>> commands_;
    std::map<std::string, PathRoot, std::less<>> paths_;
    std::vector<std::function<void()>> markListeners_;
    std::function<Result(std::string_view)> runUntil_;
    ClockExtension clockExtension_;
    std::uint64_t logMark_ = 0;
    WaitLimits limits_;
};

// Splits a line into words; double-quoted words may hold spaces.
std::vector<std::string> SplitWords(std::string_view line);

}  // namespace vornet
