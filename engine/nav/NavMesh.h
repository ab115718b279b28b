#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DebugLines.h"
#include "engine/nav/NavGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace eng {

// A baked navigation mesh (one Detour tile) with its query object. Knows which polygons are
// connected, so "can I get there at all" is a table look-up.
class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Bakes with Recast. Bad triangles (indices out of range, non-finite vertices) are logged
    // and skipped; nothing walkable gives null with a log line.
    static std::unique_ptr<NavMesh> Bake(const NavGeometry& geometry, const NavBakeSettings& s);
    // Loads the cache at `cachePath` when it was baked from this very geometry and settings,
    // else the `shipped` cache bytes (a read-only copy that came with the assets) when they
    // match; otherwise (missing, stale, unreadable) bakes and writes the cache at `cachePath`
    // anew, with a log line. An empty `cachePath` reads and writes no file. Never throws on an
    // odd path: it bakes instead.
    static std::unique_ptr<NavMesh> LoadOrBake(const NavGeometry& geometry,
                                               const NavBakeSettings& s,
                                               const std::filesystem::path& cachePath,
                                               const std::optional<std::string>& shipped = {});
    // Loads a cache file if its key matches; null (with a log line) otherwise.
    static std::unique_ptr<NavMesh> Load(const std::filesystem::path& path, std::uint64_t key);
    // The same from the bytes of a cache file; `what` names it in log lines.
    static std::unique_ptr<NavMesh> FromCache(std::string_view bytes, std::uint64_t key,
                                              const std::string& what);
    bool Save(const std::filesystem::path& path) const;
    // What a cache is keyed by: the geometry, the settings and the format.
    static std::uint64_t Key(const NavGeometry& geometry, const NavBakeSettings& s);

    std::uint64_t key() const { return key_; }
    // True for a mesh read from a cache file, false for one baked in this process.
    bool fromCache() const { return fromCache_; }
    int polygonCount() const;
    const NavBakeSettings& settings() const { return settings_; }

    // The nearest point on the mesh within `halfExtents` of `p`, and its polygon.
    struct Location {
        std::uint64_t poly = 0;
        glm::vec3 point{0.0f};
    };
    std::optional<Location> Nearest(glm::vec3 p, glm::vec3 halfExtents = {2.0f, 4.0f, 2.0f}) const;
    // Whether a walk from polygon a can reach polygon b.
    bool Connected(std::uint64_t a, std::uint64_t b) const;

    // Polygon edges (cyan) at their detail height.
    void DebugDraw(DebugLines& out) const;

    dtNavMesh& detour() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }

  private:
    NavMesh() = default;
    static std::unique_ptr<NavMesh> FromData(unsigned char* data, int size, std::uint64_t key,
                                             const NavBakeSettings& s);
    void FindIslands();
    int PolyIndex(std::uint64_t ref) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::vector<unsigned char> data_;  // a copy of the tile, for saving
    std::vector<int> island_;          // per polygon
    std::uint64_t key_ = 0;
    bool fromCache_ = false;
    NavBakeSettings settings_;
};

}  // namespace eng
