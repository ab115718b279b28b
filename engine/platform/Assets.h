#pragma once
// The one way to read the game's shipped files (levels, character data, music scores, fonts,
// models, textures, controllers): every read goes through SDL's RWops, so the same call reads a
// folder on the desktop and the inside of an Android package.
//
//   eng::assets::ReadAll("world/town.json")   -> the bytes, or nothing (a warning names the path)
//   eng::assets::Exists("fonts/x.ttc")        -> true when it can be opened
//   eng::assets::Open("models/Girl.glb")      -> an SDL_RWops stream to read piecewise
//   eng::assets::List("DATA")                 -> the file names directly in DATA/, sorted
//
// Paths are relative to the asset root with '/' between folders; they may contain spaces; an
// absolute path, a ".." part or a NUL byte is refused. Where the platform cannot list a folder
// (inside a package) List reads the index file that installing and packaging write
// (`kIndexFile`, one path per line); a root that has the index is always listed from it.
#include <SDL_rwops.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::assets {

struct StreamCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Stream = std::unique_ptr<SDL_RWops, StreamCloser>;

// The index of every file under the root, written by `cmake --install` and by packaging.
inline constexpr std::string_view kIndexFile = "asset-index.txt";

// The asset root: a folder, or an empty path for the package's own assets on Android. Until it
// is set every read fails with a warning (there is no built-in default).
void SetRoot(std::filesystem::path root);
const std::optional<std::filesystem::path>& Root();
// A second folder read after the root: the assets the build generates (character models, clips,
// controllers) in a build tree. An installed or packaged copy has them in the root itself.
// Empty: none.
void SetGeneratedRoot(std::filesystem::path root);
const std::filesystem::path& GeneratedRoot();
void ResetForProcessStart();

// True when `path` is an acceptable asset path (relative, no "..", no NUL).
bool Acceptable(std::string_view path);

Stream Open(std::string_view path);
bool Exists(std::string_view path);
// The whole file; nothing (with a warning naming the path) when it is refused or missing.
std::optional<std::string> ReadAll(std::string_view path);
// Like ReadAll without the warning, for files that are allowed to be missing.
std::optional<std::string> ReadIfPresent(std::string_view path);
// Names (not paths) of the files directly inside `folder` ("" is the root), sorted.
std::vector<std::string> List(std::string_view folder);

// Reads any file through RWops by its full platform path: for files outside the assets that
// the platform provides (system fonts). Nothing when it cannot be opened.
std::optional<std::string> ReadPlatformFile(const std::string& fullPath);

// Where the assets are for this run: `option` (from --assets) when given, else $VORNET_ASSETS,
// else "assets" next to the executable, else "../share/vornet/assets" from the executable's
// folder (an installed copy). Nothing when none of them is a folder.
std::optional<std::filesystem::path> LocateRoot(const std::string& option);
// The build's generated assets: "generated" next to the executable (a build tree), if there.
std::optional<std::filesystem::path> LocateGeneratedRoot();

}  // namespace eng::assets
