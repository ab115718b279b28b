#include "engine/platform/DataFolder.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace eng::platform {

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "vornet";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/vornet";
    return std::filesystem::current_path() / "vornet-data";
}

bool EnsureFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec && !std::filesystem::is_directory(dir)) {
        log::Error("cannot create data folder '{}': {}", dir.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace eng::platform
