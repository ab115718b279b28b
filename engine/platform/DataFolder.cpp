/*
 * Picks the one folder that user data goes to and creates it on demand. For an explicit option or
 * an XDG path DataFolder only computes the name, so its result needs EnsureFolder before anything
 * is written there.
 */
#include "engine/platform/DataFolder.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace eng::platform {
namespace fs = std::filesystem;

std::optional<fs::path> DataFolder(const std::string& option) {
    if (!option.empty()) return fs::path(option);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "vornet";
    // SDL reads XDG_DATA_HOME too; with a relative one set it would build a relative path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        log::Warn("XDG_DATA_HOME '{}' is not an absolute path; ignored", xdg);
        if (const char* home = std::getenv("HOME"); home && *home == '/')
            return fs::path(home) / ".local/share/vornet";
        return std::nullopt;
    }
    char* pref = SDL_GetPrefPath("", "vornet");
    if (!pref) {
        log::Error("no data folder: {}", SDL_GetError());
        return std::nullopt;
    }
    fs::path dir(pref);
    SDL_free(pref);
    if (dir.is_relative()) return std::nullopt;
    // Turns "/home/u/.local/share/vornet/" into "/home/u/.local/share/vornet", the form the XDG
    // branches return.
    return dir.parent_path();  // SDL ends it with a separator
}

bool EnsureFolder(const fs::path& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::error_code isDirError;
    // The folder's presence decides, not ec, so one that already exists or that another process
    // made meanwhile counts as success.
    if (!fs::is_directory(dir, isDirError)) {
        log::Error("cannot create data folder '{}': {}", dir.string(),
                   (ec ? ec : isDirError).message());
        return false;
    }
    return true;
}

fs::path CacheFolder(const fs::path& dataFolder) {
    return dataFolder / "cache";
}

}  // namespace eng::platform
