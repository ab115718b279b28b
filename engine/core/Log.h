#pragma once
#include <spdlog/fmt/fmt.h>

#include <cstdint>
#include <string>
#include <vector>

// The engine log. Every line also goes into an in-memory ring of recent lines that the console
// (expect-log, the `log` path) and tests read.
namespace eng::log {

enum class Level { Info, Warning, Error };

struct Line {
    std::uint64_t seq;
    Level level;
    std::string text;
};

void Write(Level level, std::string text);
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

// Lines with seq > since, oldest first (at most the ring's capacity).
std::vector<Line> Since(std::uint64_t since);
std::uint64_t LastSeq();
bool ContainsSince(std::uint64_t since, std::string_view text);
// Which levels reach standard error (the ring always gets everything).
void SetConsoleLevel(Level minimum);
void SetConsoleEnabled(bool on);
void ResetForProcessStart();

}  // namespace eng::log
