#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng::screenshot {

// Where `requested` goes: an absolute path as given, a relative one under `dataFolder`. A
// relative path that climbs out of the data folder ("..") or is empty is refused (nullopt, with
// `error` set); a missing extension gets ".png".
std::optional<std::filesystem::path> ResolvePath(const std::string& requested,
                                                 const std::filesystem::path& dataFolder,
                                                 std::string& error);

// Writes RGBA8 pixels (bottom row first, as GL reads them) to a PNG; makes the folder.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgbaBottomUp, std::string& error);

}  // namespace eng::screenshot
