#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng::screenshot {

// The captures folder of a data folder: every screenshot goes there and nowhere else.
std::filesystem::path CapturesFolder(const std::filesystem::path& dataFolder);

// Where capture `requested` goes: a relative name (sub-folders allowed) inside `captures`,
// ending in ".png" (added when there is no extension). Refused (nullopt, with `error` set): an
// empty name, an absolute path, "..", another extension, a folder or a file on the way that is
// a symbolic link, and an existing file that is not a PNG (a capture is only ever replaced by a
// capture). Makes the folders on the way. The answer is the resolved path.
std::optional<std::filesystem::path> ResolvePath(const std::string& requested,
                                                 const std::filesystem::path& captures,
                                                 std::string& error);

// Writes RGBA8 pixels (bottom row first, as GL reads them) to a PNG. It writes a new file next
// to `file` and renames it over, so a link put in its place meanwhile is replaced, never
// followed; an existing file that is not a PNG is left alone and the write refused.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgbaBottomUp, std::string& error);

}  // namespace eng::screenshot
