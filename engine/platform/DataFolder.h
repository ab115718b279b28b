#pragma once
// The user data folder (stores, captures, caches) and its helpers. Every part of the game that
// writes finds its folder here; nothing falls back on the working directory or guesses a
// home folder of its own.
#include <filesystem>
#include <optional>
#include <string>

namespace eng::platform {

// The data folder for this run, first that applies:
//   1. `option` (the --data-dir command-line value) when not empty;
//   2. $XDG_DATA_HOME/vornet when XDG_DATA_HOME is an absolute path (relative ones are ignored,
//      as the XDG rules say);
//   3. SDL's preference path for "vornet" (~/.local/share/vornet on Linux, the app's internal
//      storage on Android).
// Nothing when none applies (no HOME, SDL cannot make the folder): the caller then keeps
// nothing after the run and says so. Never throws.
std::optional<std::filesystem::path> DataFolder(const std::string& option = {});
// Makes sure the folder exists; false (with a log line) when it cannot be created or is not a
// folder. Never throws: a symlink loop, an overlong path or a parent without search permission
// is a failure like any other.
bool EnsureFolder(const std::filesystem::path& dir);
// The folder for rebuildable caches (the navmesh) under a data folder.
std::filesystem::path CacheFolder(const std::filesystem::path& dataFolder);

}  // namespace eng::platform
