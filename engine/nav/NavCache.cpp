// The navmesh cache file: a small header (magic, format, key, size, checksum) and the Detour
// tile. Anything that does not match exactly is treated as stale.
#include <DetourAlloc.h>

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace eng {

namespace {

constexpr char kMagic[4] = {'V', 'N', 'A', 'V'};
constexpr std::uint32_t kFormat = 1;
constexpr std::uint32_t kMaxData = 256u << 20;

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
    f.Value(kFormat);
    f.Value(g.vertices.size());
    f.Bytes(g.vertices.data(), g.vertices.size() * sizeof(glm::vec3));
    f.Value(g.indices.size());
    f.Bytes(g.indices.data(), g.indices.size() * sizeof(std::uint32_t));
    f.Value(g.areas.size());
    f.Bytes(g.areas.data(), g.areas.size());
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
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data_.data()), std::streamsize(data_.size()));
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
    Header h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    auto reject = [&](const char* why) -> std::unique_ptr<NavMesh> {
        log::Warn("navmesh cache {}: {}", path.string(), why);
        return nullptr;
    };
    if (!in || std::memcmp(h.magic, kMagic, 4) != 0) return reject("not a navmesh cache");
    if (h.format != kFormat) return reject("older format");
    if (h.key != key) return reject("stale (the level changed)");
    if (h.size == 0 || h.size > kMaxData) return reject("bad size");
    std::vector<unsigned char> bytes(h.size);
    in.read(reinterpret_cast<char*>(bytes.data()), h.size);
    if (!in || in.peek() != std::char_traits<char>::eof()) return reject("truncated or too long");
    Fnv sum;
    sum.Bytes(bytes.data(), bytes.size());
    if (sum.h != h.checksum) return reject("damaged (checksum)");
    auto* data = static_cast<unsigned char*>(dtAlloc(h.size, DT_ALLOC_PERM));
    std::memcpy(data, bytes.data(), h.size);
    NavBakeSettings s;  // the key already proves they are the caller's settings
    auto mesh = FromData(data, int(h.size), key, s);
    if (!mesh) return reject("unreadable tile");
    mesh->fromCache_ = true;
    return mesh;
}

std::unique_ptr<NavMesh> NavMesh::LoadOrBake(const NavGeometry& g, const NavBakeSettings& s,
                                             const std::filesystem::path& cachePath) {
    const std::uint64_t key = Key(g, s);
    if (std::filesystem::exists(cachePath)) {
        if (auto m = Load(cachePath, key)) {
            m->settings_ = s;
            return m;
        }
        log::Info("navmesh cache {} rebuilt", cachePath.string());
    } else {
        log::Info("navmesh cache {} missing; baking", cachePath.string());
    }
    auto m = Bake(g, s);
    if (m) m->Save(cachePath);
    return m;
}

}  // namespace eng
