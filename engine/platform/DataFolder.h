#pragma once
#include <filesystem>

namespace eng::platform {

// The persistent user data folder: $XDG_DATA_HOME/vornet, else ~/.local/share/vornet. On Android
// the app's files directory is passed in instead (SDL_AndroidGetInternalStoragePath).
std::filesystem::path DefaultDataFolder();
// Makes sure the folder exists; false (with a log line) when it cannot be created.
bool EnsureFolder(const std::filesystem::path& dir);

}  // namespace eng::platform
