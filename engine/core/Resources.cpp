/*
 * Turns resource paths into files under two roots and reads them as JSON or raw bytes. Resolve is
 * the common gate: it refuses unacceptable paths and prefers the main root to the generated one.
 * Load and LoadBytes go through it, while List scans both roots itself and LoadAll feeds the
 * listed names back to Load. The roots are process-wide state, so they should be set before assets
 * are read.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

#ifndef VORNET_ASSET_DIR
#define VORNET_ASSET_DIR "assets"
#endif
#ifndef VORNET_GENERATED_ASSET_DIR
#define VORNET_GENERATED_ASSET_DIR ""
#endif

namespace eng::Resources {
namespace fs = std::filesystem;
namespace {

struct ResourceState {
    fs::path root = VORNET_ASSET_DIR;
    fs::path generated = VORNET_GENERATED_ASSET_DIR;
};
ResourceState g_res;

// Looks at whole path parts: "DATA/../x" is refused, but a name such as "a..b" passes. A NUL is
// refused because file calls taking C strings would stop at it.
bool Acceptable(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
    for (const auto& part : fs::path(std::string(p)))
        if (part == "..") return false;
    return p.find('\0') == std::string_view::npos;
}

// Binary mode keeps the bytes unchanged. An empty file gives an empty string; only a failed open
// gives nullopt.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

void SetRoot(fs::path root) {
    g_res.root = std::move(root);
}
const fs::path& Root() {
    return g_res.root;
}
void SetGeneratedRoot(fs::path root) {
    g_res.generated = std::move(root);
}
const fs::path& GeneratedRoot() {
    return g_res.generated;
}
// Drops roots set at run time and goes back to the compiled-in ones.
void ResetForProcessStart() {
    g_res = ResourceState{};
}

std::optional<fs::path> Resolve(std::string_view resourcePath, std::string_view ext) {
    if (!Acceptable(resourcePath)) return std::nullopt;
    // Appended rather than replacing an extension, so "a.b" with ".json" becomes "a.b.json".
    const std::string rel = std::string(resourcePath) + std::string(ext);
    fs::path file = g_res.root / rel;
    std::error_code ec;
    if (!g_res.generated.empty() && !fs::exists(file, ec) && fs::exists(g_res.generated / rel, ec))
        return g_res.generated / rel;
    // Also returned when the file exists in neither root; the caller notices when opening fails.
    return file;
}

std::optional<Json> Load(std::string_view resourcePath) {
    auto file = Resolve(resourcePath, ".json");
    if (!file) {
        log::Warn("resource path refused: '{}'", resourcePath);
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) {
        log::Warn("resource not found: '{}'", resourcePath);
        return std::nullopt;
    }
    // The false turns parse exceptions off, so bad text comes back as a discarded value.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        log::Warn("resource is not valid JSON: '{}'", resourcePath);
        return std::nullopt;
    }
    return j;
}

std::vector<std::string> List(std::string_view folder, std::string_view ext) {
    std::vector<std::string> out;
    if (!folder.empty() && !Acceptable(folder)) return out;
    for (const fs::path& root : {g_res.root, g_res.generated}) {
        if (root.empty()) continue;
        std::error_code ec;
        // With an error code, a folder missing from one root gives an empty range instead of
        // throwing. Subfolders are not entered.
        for (const auto& e : fs::directory_iterator(root / std::string(folder), ec)) {
            if (!e.is_regular_file() || e.path().extension() != ext) continue;
            std::string stem = e.path().stem().string();
            out.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
        }
    }
    // Directory order is unspecified and a name may exist in both roots. With b, a in one and b, c
    // in the other the result is a, b, c, and Resolve later picks the main root's b.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Assets that fail to load are left out, so the result can be shorter than the listing.
std::vector<std::pair<std::string, Json>> LoadAll(std::string_view folder) {
    std::vector<std::pair<std::string, Json>> out;
    for (const std::string& p : List(folder, ".json"))
        if (auto j = Load(p)) out.emplace_back(p, std::move(*j));
    return out;
}

std::optional<std::string> LoadBytes(std::string_view resourcePathWithExt) {
    auto file = Resolve(resourcePathWithExt, "");
    if (!file) {
        log::Warn("resource path refused: '{}'", resourcePathWithExt);
        return std::nullopt;
    }
    auto bytes = ReadFile(*file);
    if (!bytes) log::Warn("resource not found: '{}'", resourcePathWithExt);
    return bytes;
}

fs::path LocateDefaultRoot(const fs::path& executable) {
    // Taken as it is, without checking that the folder exists; an empty value counts as unset.
    if (const char* env = std::getenv("VORNET_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path dir = fs::weakly_canonical(executable, ec).parent_path();
    // For prefix/bin/app this tries prefix/bin/assets, then prefix/share/vornet/assets.
    for (const fs::path& cand : {dir / "assets", dir.parent_path() / "share/vornet/assets"})
        if (fs::is_directory(cand, ec)) return cand;
    return VORNET_ASSET_DIR;
}

}  // namespace eng::Resources
