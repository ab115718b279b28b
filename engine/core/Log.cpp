/*
 * Keeps recent log lines in a bounded in-memory ring and copies those that pass the level filter
 * to standard error. Each line gets a rising number, so a reader can note LastSeq, let something
 * happen, and then ask Since or ContainsSince for what was written after that. One mutex guards
 * all state.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>
#include <mutex>

namespace eng::log {
namespace {

constexpr std::size_t kRingCapacity = 4096;

struct LogState {
    std::mutex mutex;
    std::deque<Line> ring;
    // Number of the newest line. The first line gets 1, so Since(0) returns the whole ring.
    std::uint64_t seq = 0;
    std::shared_ptr<spdlog::logger> console;
    Level consoleLevel = Level::Info;
    bool consoleEnabled = true;
};

// The one process-wide log; reset by ResetForProcessStart.
LogState g_state;

spdlog::level::level_enum ToSpd(Level l) {
    switch (l) {
        case Level::Info:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enum.
    return spdlog::level::info;
}

// Call with the mutex held: the logger is created on first use and is spdlog's single-threaded
// kind.
spdlog::logger& Console() {
    if (!g_state.console) {
        g_state.console = spdlog::stderr_color_st("vornet");
        g_state.console->set_pattern("[%l] %v");
    }
    return *g_state.console;
}

}  // namespace

void Write(Level level, std::string text) {
    bool toConsole;
    {
        std::lock_guard lock(g_state.mutex);
        toConsole = g_state.consoleEnabled && level >= g_state.consoleLevel;
        // The text is passed as an argument, so braces in it are not read as format fields. This
        // must come before the move below.
        if (toConsole) Console().log(ToSpd(level), "{}", text);
        g_state.ring.push_back({++g_state.seq, level, std::move(text)});
        if (g_state.ring.size() > kRingCapacity) g_state.ring.pop_front();
    }
}

std::vector<Line> Since(std::uint64_t since) {
    std::lock_guard lock(g_state.mutex);
    std::vector<Line> out;
    for (const Line& l : g_state.ring)
        if (l.seq > since) out.push_back(l);
    return out;
}

std::uint64_t LastSeq() {
    std::lock_guard lock(g_state.mutex);
    return g_state.seq;
}

bool ContainsSince(std::uint64_t since, std::string_view text) {
    std::lock_guard lock(g_state.mutex);
    for (const Line& l : g_state.ring)
        if (l.seq > since && l.text.find(text) != std::string::npos) return true;
    return false;
}

void SetConsoleLevel(Level minimum) {
    std::lock_guard lock(g_state.mutex);
    g_state.consoleLevel = minimum;
}

void SetConsoleEnabled(bool on) {
    std::lock_guard lock(g_state.mutex);
    g_state.consoleEnabled = on;
}

void ResetForProcessStart() {
    std::lock_guard lock(g_state.mutex);
    // The console logger is kept, since spdlog refuses to create a second one under a registered
    // name. Numbers restart, so marks taken from LastSeq earlier no longer fit.
    g_state.ring.clear();
    g_state.seq = 0;
    g_state.consoleLevel = Level::Info;
    g_state.consoleEnabled = true;
}

}  // namespace eng::log
