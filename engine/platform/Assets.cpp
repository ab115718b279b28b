/*
 * Finds, opens, reads and lists asset files through SDL streams. The folders are kept in one
 * global state: LocateRoot and LocateGeneratedRoot only look for them, and SetRoot and
 * SetGeneratedRoot must store them before reads can succeed. Open checks the path, tries the root
 * and then the generated folder; the other asset reads go through it. List merges names from both
 * places.
 */
#include "engine/platform/Assets.h"

#include <SDL_filesystem.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng::assets {
namespace fs = std::filesystem;
namespace {

// No `root` means not set yet, while an empty one means the package's own assets. For `generated`,
// empty simply means there is none.
struct AssetState {
    std::optional<fs::path> root;
    fs::path generated;
};
AssetState g_assets;

std::string FullPath(const fs::path& root, std::string_view path) {
    if (root.empty()) return std::string(path);  // the package's own assets
    return (root / fs::path(std::string(path))).string();
}

// Opens `path` under one root; desktop stdio opens folders too, and they are not assets.
Stream OpenUnder(const fs::path& root, std::string_view path) {
    const std::string full = FullPath(root, path);
    std::error_code ec;
    // Skipped for an empty root, since std::filesystem cannot look inside a package.
    if (!root.empty() && fs::is_directory(full, ec)) return nullptr;
    return Stream(SDL_RWFromFile(full.c_str(), "rb"));
}

// Adds to `out` without clearing it, so List can merge two folders. A missing folder sets `ec`,
// which ends the loop before it starts and adds nothing.
void ListFolder(const fs::path& dir, std::vector<std::string>& out) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(it->path().filename().string());
}

// Reads until SDL returns 0 and leaves closing to the caller's Stream. An empty file gives an
// empty string, not nullopt.
std::optional<std::string> ReadStream(SDL_RWops* rw) {
    std::string out;
    const Sint64 size = SDL_RWsize(rw);
    // The size is only a hint for reserving memory; SDL reports a negative one when it is unknown,
    // and the loop does not depend on it.
    if (size > 0) out.reserve(std::size_t(size));
    char buf[64 * 1024];
    for (;;) {
        const std::size_t got = SDL_RWread(rw, buf, 1, sizeof buf);
        if (got == 0) break;
        out.append(buf, got);
    }
    return out;
}

// The index's lines that lie directly inside `folder`, as names.
std::vector<std::string> ListFromIndex(const std::string& index, std::string_view folder) {
    std::vector<std::string> out;
    // With folder "DATA", the line "DATA/a.mid" gives "a.mid", while "DATA/sub/b.mid" is skipped
    // for its second slash. `folder` must not end in '/', or the doubled slash would match
    // nothing.
    const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    std::size_t start = 0;
    while (start < index.size()) {
        std::size_t end = index.find('\n', start);
        // The last line may lack a newline.
        if (end == std::string::npos) end = index.size();
        std::string_view line(index.data() + start, end - start);
        // Accepts an index with Windows line endings; the '\r' would otherwise become part of the
        // name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (line.substr(0, prefix.size()) != prefix) continue;
        line.remove_prefix(prefix.size());
        if (line.empty() || line.find('/') != std::string_view::npos) continue;
        out.emplace_back(line);
    }
    return out;
}

}  // namespace

void SetRoot(fs::path root) {
    g_assets.root = std::move(root);
}
void SetGeneratedRoot(fs::path root) {
    g_assets.generated = std::move(root);
}
const fs::path& GeneratedRoot() {
    return g_assets.generated;
}
const std::optional<fs::path>& Root() {
    return g_assets.root;
}
// Returns to the state where no root is set, so reads fail until SetRoot is called again.
void ResetForProcessStart() {
    g_assets = AssetState{};
}

// Parts are split at both kinds of slash, so "a\..\b" is refused like "a/../b". Only a part that
// is exactly ".." counts: "a..b" passes.
bool Acceptable(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
    // No NUL (it would end the path early) and no drive letter ("C:/..." is absolute).
    if (p.find('\0') != std::string_view::npos || p.find(':') == 1) return false;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = p.size();
        if (p.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// A file in the root hides one of the same path in the generated folder, which is not consulted at
// all until a root is set.
Stream Open(std::string_view path) {
    if (!g_assets.root || !Acceptable(path)) return nullptr;
    Stream s = OpenUnder(*g_assets.root, path);
    if (!s && !g_assets.generated.empty()) s = OpenUnder(g_assets.generated, path);
    return s;
}

// Opens the file and closes it again at once, so to use the contents call ReadIfPresent instead of
// testing first.
bool Exists(std::string_view path) {
    return Open(path) != nullptr;
}

std::optional<std::string> ReadIfPresent(std::string_view path) {
    Stream s = Open(path);
    if (!s) return std::nullopt;
    return ReadStream(s.get());
}

std::optional<std::string> ReadAll(std::string_view path) {
    // Open makes the same two checks but returns only null; they are repeated here so that each
    // cause gets its own warning.
    if (!g_assets.root) {
        log::Warn("asset '{}' asked for before the asset folder is known", path);
        return std::nullopt;
    }
    if (!Acceptable(path)) {
        log::Warn("asset path refused: '{}'", path);
        return std::nullopt;
    }
    auto bytes = ReadIfPresent(path);
    if (!bytes) log::Warn("asset not found: '{}'", path);
    return bytes;
}

std::vector<std::string> List(std::string_view folder) {
    std::vector<std::string> out;
    // Acceptable refuses an empty path, but here "" stands for the root itself, so it is let
    // through.
    if (!g_assets.root || (!folder.empty() && !Acceptable(folder))) return out;
    if (Stream index = OpenUnder(*g_assets.root, kIndexFile)) {
        // Dereferenced without a test because ReadStream always returns a value.
        out = ListFromIndex(*ReadStream(index.get()), folder);
    } else if (!g_assets.root->empty()) {
        // An empty root without an index has no folder to walk, so it adds no names.
        ListFolder(*g_assets.root / fs::path(std::string(folder)), out);
    }
    if (!g_assets.generated.empty())
        ListFolder(g_assets.generated / fs::path(std::string(folder)), out);
    // unique removes only neighbouring duplicates, so the sort must come first; a file present in
    // both places is then listed once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Takes absolute paths and skips the Acceptable check, so it is not for asset paths.
std::optional<std::string> ReadPlatformFile(const std::string& fullPath) {
    std::error_code ec;
    if (fs::is_directory(fullPath, ec)) return std::nullopt;
    Stream s(SDL_RWFromFile(fullPath.c_str(), "rb"));
    if (!s) return std::nullopt;
    return ReadStream(s.get());
}

std::optional<fs::path> LocateRoot(const std::string& option) {
#ifdef __ANDROID__
    if (option.empty()) return fs::path{};  // SDL reads the package's assets by relative path
#endif
    std::error_code ec;
    auto folder = [&](const fs::path& p) -> std::optional<fs::path> {
        if (fs::is_directory(p, ec)) return p;
        return std::nullopt;
    };
    // An explicit choice is final: if the option is not a folder the result is nothing, and the
    // later places are not tried. The same goes for a non-empty environment variable.
    if (!option.empty()) return folder(option);
    if (const char* env = std::getenv("VORNET_ASSETS"); env && *env) return folder(env);
    char* base = SDL_GetBasePath();  // the executable's folder, with a trailing '/'
    if (!base) return std::nullopt;
    const fs::path dir(base);
    // SDL allocated the string, so SDL frees it, once `dir` holds a copy.
    SDL_free(base);
    if (auto p = folder(dir / "assets")) return p;
    return folder(dir / "../share/vornet/assets");
}

std::optional<fs::path> LocateGeneratedRoot() {
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    const fs::path dir = fs::path(base) / "generated";
    SDL_free(base);
    std::error_code ec;
    // Nothing here is an ordinary result, meaning there is no generated folder beside the
    // executable.
    if (fs::is_directory(dir, ec)) return dir;
    return std::nullopt;
}

}  // namespace eng::assets
