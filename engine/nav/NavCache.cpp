// The navmesh cache file: a small header (magic, format, key, size, checksum) and the Detour
// tile. Anything that does not match exactly is treated as stale.
#include <DetourAlloc.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace eng {

namespace {

constexpr char kMagic[4] = {'V', 'N', 'A', 'V'};
// The number goes into the header and also into Key, so raising it makes FromCache refuse files
// and shipped bytes written before.
constexpr std::uint32_t kFormat = 1;
// 268,435,456 bytes. That is under the largest int, so the cast to int in FromCache cannot
// overflow, and adding the header size cannot wrap a 32-bit size.
constexpr std::uint32_t kMaxData = 256u << 20;

// Written and read as raw memory. The fields sit at offsets 0, 4, 8, 16, 24 and 28 and fill 32
// bytes without padding, so moving or adding one changes the file layout and calls for a new
// kFormat.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::uint64_t checksum;
    std::uint32_t size;
    std::uint32_t reserved;
};

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

}  // namespace

std::uint64_t NavMesh::Key(const NavGeometry& g, const NavBakeSettings& s) {
    Fnv f;
    // Fixed-width counts, so a 32-bit build computes the same key as a 64-bit one.
    f.Value(kFormat);
    // A count goes ahead of its array so that bytes cannot pass from one array to the next.
    // Without the counts, one index 0 with no areas and no index with four areas of 0 would feed
    // in the same four zero bytes.
    f.Value(std::uint64_t(g.vertices.size()));
    f.Bytes(g.vertices.data(), g.vertices.size() * sizeof(glm::vec3));
    f.Value(std::uint64_t(g.indices.size()));
    f.Bytes(g.indices.data(), g.indices.size() * sizeof(std::uint32_t));
    f.Value(std::uint64_t(g.areas.size()));
    f.Bytes(g.areas.data(), g.areas.size());
    // A setting added to NavBakeSettings has to be listed here too; otherwise changing it leaves
    // the key alone and an outdated cache is accepted.
    const float fields[] = {s.cellSize,
                            s.cellHeight,
                            s.agentRadius,
                            s.agentHeight,
                            s.agentMaxClimb,
                            s.agentMaxSlope,
                            s.minRegionSize,
                            s.mergeRegionSize,
                            s.maxEdgeLength,
                            s.maxSimplificationError,
                            s.detailSampleDistance,
                            s.detailSampleMaxError};
    f.Bytes(fields, sizeof fields);
    return f.h;
}

bool NavMesh::Save(const std::filesystem::path& path) const {
    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.format = kFormat;
    h.key = key_;
    Fnv sum;
    sum.Bytes(data_.data(), data_.size());
    h.checksum = sum.h;
    h.size = std::uint32_t(data_.size());
    // Written beside the target and renamed, so a crash never leaves half a cache.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    std::error_code dirError;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), dirError);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data_.data()), std::streamsize(data_.size()));
        // Stream errors stick, so one test covers the open and both write calls. The block then
        // closes the file before the rename, which Windows refuses for an open file.
        if (!out) {
            log::Warn("navmesh cache: cannot write {}", tmp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) log::Warn("navmesh cache: cannot write {}: {}", path.string(), ec.message());
    return !ec;
}

std::unique_ptr<NavMesh> NavMesh::Load(const std::filesystem::path& path, std::uint64_t key) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return FromCache(bytes.str(), key, path.string());
}

std::unique_ptr<NavMesh> NavMesh::FromCache(std::string_view bytes, std::uint64_t key,
                                            const std::string& what) {
    auto reject = [&](const char* why) -> std::unique_ptr<NavMesh> {
        log::Warn("navmesh cache {}: {}", what, why);
        return nullptr;
    };
    // The tests guard one another: the length before the copy into h, the size before the sum and
    // the checksum, the checksum last. A tile of 1000 bytes needs exactly 1032 bytes here.
    Header h{};
    if (bytes.size() < sizeof h) return reject("not a navmesh cache");
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, 4) != 0) return reject("not a navmesh cache");
    if (h.format != kFormat) return reject("older format");
    if (h.key != key) return reject("stale (the level changed)");
    if (h.size == 0 || h.size > kMaxData) return reject("bad size");
    if (bytes.size() != sizeof h + h.size) return reject("truncated or too long");
    const auto* payload = reinterpret_cast<const unsigned char*>(bytes.data()) + sizeof h;
    Fnv sum;
    sum.Bytes(payload, h.size);
    if (sum.h != h.checksum) return reject("damaged (checksum)");
    // From dtAlloc because the mesh takes over the buffer and Detour releases it with dtFree.
    auto* data = static_cast<unsigned char*>(dtAlloc(h.size, DT_ALLOC_PERM));
    std::memcpy(data, payload, h.size);
    NavBakeSettings s;  // the key already proves they are the caller's settings
    auto mesh = FromData(data, int(h.size), key, s);
    if (!mesh) return reject("unreadable tile");
    mesh->fromCache_ = true;
    return mesh;
}

// Tries the file, then the shipped bytes, then a bake, all against one key. Shipped bytes that
// match are used as they are and not copied to cachePath; only a bake writes there, and a failed
// save still returns the mesh.
std::unique_ptr<NavMesh> NavMesh::LoadOrBake(const NavGeometry& g, const NavBakeSettings& s,
                                             const std::filesystem::path& cachePath,
                                             const std::optional<std::string>& shipped) {
    const std::uint64_t key = Key(g, s);
    std::error_code ec;
    const bool cached = !cachePath.empty() && std::filesystem::exists(cachePath, ec);
    if (cached) {
        if (auto m = Load(cachePath, key)) {
            // FromCache leaves default settings in the mesh, as the file holds only their hash;
            // the caller's go in here.
            m->settings_ = s;
            return m;
        }
    }
    if (shipped) {
        if (auto m = FromCache(*shipped, key, "shipped with the assets")) {
            m->settings_ = s;
            return m;
        }
    }
    if (cached || shipped)
        log::Info("navmesh cache {} rebuilt", cachePath.string());
    else
        log::Info("navmesh cache {} missing; baking", cachePath.string());
    auto m = Bake(g, s);
    if (m && !cachePath.empty()) m->Save(cachePath);
    return m;
}

}  // namespace eng
