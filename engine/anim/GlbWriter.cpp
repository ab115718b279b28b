/*
 * Serialises a GlbModel into one .glb string: a JSON description and a single binary buffer.
 * WriteGlb goes through nodes, meshes, materials, skins and clips, appends their numeric data
 * through one Builder, and puts the accessor indices it gets back into the JSON. Spatial data is
 * mirrored in X on the way out. Nodes, meshes, materials and skins keep their input order, so
 * indices in the model stay valid in the output. PackGlb then frames both parts and can also be
 * used on its own.
 */
#include "engine/anim/GlbWriter.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <map>

namespace eng::anim {

namespace {

using Json = nlohmann::ordered_json;

// glTF's space is the engine's mirrored in X (see GltfReader.cpp).
glm::vec3 Mirror(glm::vec3 v) {
    // The flip is its own inverse and serves directions such as normals as well as points.
    return {-v.x, v.y, v.z};
}
// Mirroring in X keeps the turn about X and reverses those about Y and Z: a quarter turn about Y,
// (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). The result is in glTF's order, x, y, z, w.
glm::vec4 MirrorQuat(glm::quat q) {
    return {q.x, -q.y, -q.z, q.w};
}
// Changes the basis on both sides; `s` is its own inverse, so no separate inverse is needed. A
// pure translation by (2, 0, 0) becomes one by (-2, 0, 0).
glm::mat4 MirrorMatrix(const glm::mat4& m) {
    glm::mat4 s(1.0f);
    s[0][0] = -1.0f;
    return s * m * s;
}

// Gathers the binary buffer with the views and accessors that describe it. Offsets are positions
// in `bin`, so data must only be appended, never moved.
class Builder {
  public:
    std::string bin;
    Json views = Json::array(), accessors = Json::array();

    // Copies the data, gives it a view and an accessor of its own, and returns the accessor's
    // index. `count` is in elements, not bytes or components. Null `min` and `max`, or a zero
    // `target`, leave the field out.
    int Add(const void* data, std::size_t bytes, int componentType, int count, const char* type,
            bool normalized = false, Json min = nullptr, Json max = nullptr, int target = 0) {
        // Keeps each block on a four-byte boundary, as glTF needs for its four-byte components:
        // after 6 bytes the next block starts at 8. Padding comes before byteOffset is read, so
        // the offset points at the data.
        while (bin.size() % 4)
            bin.push_back('\0');
        Json v = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}};
        if (target) v["target"] = target;
        bin.append(static_cast<const char*>(data), bytes);
        views.push_back(v);
        Json a = {{"bufferView", views.size() - 1},
                  {"componentType", componentType},
                  {"count", count},
                  {"type", type}};
        if (normalized) a["normalized"] = true;
        if (!min.is_null()) a["min"] = min;
        if (!max.is_null()) a["max"] = max;
        accessors.push_back(a);
        return static_cast<int>(accessors.size() - 1);
    }
    // Reads each element as `comps` floats in a row, so T must start with that many. Three vec3
    // give 9 floats and 36 bytes, with a count of 3.
    template <class T>
    int AddVec(const std::vector<T>& v, int comps, const char* type) {
        std::vector<float> f;
        for (const T& e : v)
            for (int c = 0; c < comps; ++c)
                f.push_back(reinterpret_cast<const float*>(&e)[c]);
        return Add(f.data(), f.size() * 4, 5126, int(v.size()), type);
    }
};

// World matrices of all nodes in engine space, indexed like m.nodes. Parent links must not form a
// loop, or the walk up would not end.
std::vector<glm::mat4> RestWorlds(const GlbModel& m) {
    std::vector<glm::mat4> w(m.nodes.size(), glm::mat4(1.0f));
    std::vector<bool> done(m.nodes.size(), false);
    // Parents may come after children in the list: resolve by walking up.
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        std::vector<int> chain;
        for (int j = int(i); j >= 0 && !done[j]; j = m.nodes[j].parent)
            chain.push_back(j);
        // The chain runs from child to ancestor and is resolved backwards, so w[p] is ready when
        // needed. If node 0 has parent 2 and 2 is a root, the chain is 0, 2, and 2 is computed
        // first.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const int p = m.nodes[*it].parent;
            w[*it] = (p >= 0 ? w[p] : glm::mat4(1.0f)) * ToMatrix(m.nodes[*it].rest);
            done[*it] = true;
        }
    }
    return w;
}

}  // namespace

std::string WriteGlb(const GlbModel& model) {
    Builder b;
    Json doc = {{"asset", {{"version", "2.0"}, {"generator", "vornet"}}}};
    Json nodes = Json::array();
    std::vector<std::vector<int>> children(model.nodes.size());
    // The model stores a parent for each node while glTF wants child lists, so the links are
    // turned round before the nodes are written.
    std::vector<int> roots;
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        (model.nodes[i].parent < 0 ? roots : children[model.nodes[i].parent]).push_back(int(i));
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const GlbNode& n = model.nodes[i];
        // Scale needs no such change: flipping an axis twice leaves a per-axis factor as it was.
        const glm::vec3 t = Mirror(n.rest.translation);
        const glm::vec4 r = MirrorQuat(n.rest.rotation);
        Json j = {{"name", n.name},
                  {"translation", {t.x, t.y, t.z}},
                  {"rotation", {r.x, r.y, r.z, r.w}},
                  {"scale", {n.rest.scale.x, n.rest.scale.y, n.rest.scale.z}}};
        if (!children[i].empty()) j["children"] = children[i];
        if (n.mesh >= 0) j["mesh"] = n.mesh;
        if (n.skin >= 0) j["skin"] = n.skin;
        if (!n.extras.is_null()) j["extras"] = n.extras;
        nodes.push_back(j);
    }
    doc["scene"] = 0;
    doc["scenes"] = Json::array({{{"nodes", roots}}});
    doc["nodes"] = nodes;

    Json meshes = Json::array();
    for (const GlbMesh& m : model.meshes) {
        std::vector<glm::vec3> pos, nrm;
        std::vector<glm::vec2> uv;
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const Vertex& v : m.vertices) {
            pos.push_back(Mirror(v.position));
            nrm.push_back(Mirror(v.normal));
            uv.push_back(v.uv);
            // The bounds come from the mirrored position, since glTF requires them to match the
            // stored data. Engine-space bounds would have the X range reversed.
            lo = glm::min(lo, pos.back());
            hi = glm::max(hi, pos.back());
        }
        Json attrs;
        std::vector<float> fp;
        for (auto& p : pos)
            fp.insert(fp.end(), {p.x, p.y, p.z});
        attrs["POSITION"] =
            b.Add(fp.data(), fp.size() * 4, 5126, int(pos.size()), "VEC3", false,
                  Json::array({lo.x, lo.y, lo.z}), Json::array({hi.x, hi.y, hi.z}), 34962);
        attrs["NORMAL"] = b.AddVec(nrm, 3, "VEC3");
        attrs["TEXCOORD_0"] = b.AddVec(uv, 2, "VEC2");
        if (!m.joints.empty()) {
            std::vector<std::uint8_t> j;
            for (const auto& q : m.joints)
                j.insert(j.end(), q.begin(), q.end());
            attrs["JOINTS_0"] = b.Add(j.data(), j.size(), 5121, int(m.joints.size()), "VEC4");
            attrs["WEIGHTS_0"] = b.AddVec(m.weights, 4, "VEC4");
        }
        // The engine's front faces run clockwise on screen and glTF's counter-clockwise, so each
        // triangle's last two corners trade places: 0, 1, 2 becomes 0, 2, 1. This is done on a
        // copy, as the model is const.
        std::vector<std::uint32_t> idx = m.indices;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
            std::swap(idx[i + 1], idx[i + 2]);
        Json prim = {{"attributes", attrs},
                     {"indices", b.Add(idx.data(), idx.size() * 4, 5125, int(idx.size()), "SCALAR",
                                       false, nullptr, nullptr, 34963)}};
        if (m.material >= 0) prim["material"] = m.material;
        meshes.push_back({{"name", m.name}, {"primitives", Json::array({prim})}});
    }
    if (!meshes.empty()) doc["meshes"] = meshes;

    Json mats = Json::array();
    for (const GlbMaterial& m : model.materials) {
        // metallicFactor is written out because glTF takes a missing one as 1, fully metallic.
        Json j = {{"name", m.name},
                  {"pbrMetallicRoughness",
                   {{"baseColorFactor", {m.colour.r, m.colour.g, m.colour.b, m.colour.a}},
                    {"metallicFactor", 0.0}}}};
        if (m.outline > 0.0f) j["extras"] = {{"outline", m.outline}};
        mats.push_back(j);
    }
    if (!mats.empty()) doc["materials"] = mats;

    const std::vector<glm::mat4> worlds = RestWorlds(model);
    Json skins = Json::array();
    for (const GlbSkin& s : model.skins) {
        std::vector<float> inv;
        // Decided joint by joint: one without a given matrix gets the inverse of its rest world.
        // Both are in engine space, so the mirror is applied once either way.
        for (std::size_t k = 0; k < s.joints.size(); ++k) {
            const glm::mat4 m = MirrorMatrix(
                k < s.inverseBind.size() ? s.inverseBind[k] : glm::inverse(worlds[s.joints[k]]));
            // Flattens column by column, the order glTF uses: c = 12 reads m[3][0], the X
            // translation.
            for (int c = 0; c < 16; ++c)
                inv.push_back(m[c / 4][c % 4]);
        }
        skins.push_back({{"name", s.name},
                         {"joints", s.joints},
                         {"inverseBindMatrices",
                          b.Add(inv.data(), inv.size() * 4, 5126, int(s.joints.size()), "MAT4")}});
    }
    if (!skins.empty()) doc["skins"] = skins;

    // Tracks name their joints, but channels need node indices. emplace keeps the first node when
    // a name repeats, and a track whose name is not found is skipped.
    std::map<std::string, int> byName;
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        byName.emplace(model.nodes[i].name, int(i));
    Json anims = Json::array();
    for (const RawClip& c : model.clips) {
        Json samplers = Json::array(), channels = Json::array();
        for (const RawTrack& t : c.tracks) {
            auto it = byName.find(t.joint);
            if (it == byName.end()) continue;
            std::vector<float> v;
            for (glm::vec4 k : t.values) {
                if (t.path == TrackPath::Rotation) {
                    // Track values hold x, y, z, w, while glm::quat's constructor takes w first.
                    const glm::vec4 q = MirrorQuat(glm::quat(k.w, k.x, k.y, k.z));
                    v.insert(v.end(), {q.x, q.y, q.z, q.w});
                } else if (t.path == TrackPath::Translation) {
                    v.insert(v.end(), {-k.x, k.y, k.z});
                } else {
                    v.insert(v.end(), {k.x, k.y, k.z});
                }
            }
            const bool rot = t.path == TrackPath::Rotation;
            // First and last key serve as the bounds glTF requires for key times, so the times
            // must be in ascending order.
            const float tmin = t.times.empty() ? 0.0f : t.times.front();
            const float tmax = t.times.empty() ? 0.0f : t.times.back();
            const int in = b.Add(t.times.data(), t.times.size() * 4, 5126, int(t.times.size()),
                                 "SCALAR", false, Json::array({tmin}), Json::array({tmax}));
            // The count comes from the times, so a track needs exactly one value per key.
            const int out =
                b.Add(v.data(), v.size() * 4, 5126, int(t.times.size()), rot ? "VEC4" : "VEC3");
            samplers.push_back(
                {{"input", in},
                 {"output", out},
                 {"interpolation", t.interpolation == Interpolation::Step ? "STEP" : "LINEAR"}});
            const char* path = t.path == TrackPath::Translation ? "translation"
                               : rot                            ? "rotation"
                                                                : "scale";
            channels.push_back({{"sampler", samplers.size() - 1},
                                {"target", {{"node", it->second}, {"path", path}}}});
        }
        Json a = {{"name", c.name}, {"samplers", samplers}, {"channels", channels}};
        if (!c.events.empty()) {
            Json evs = Json::array();
            for (const ClipEvent& e : c.events) {
                Json j = {{"time", e.time}, {"function", e.function}};
                // The argument holds one type at a time, so at most one of these three keys is
                // written, and its name tells a reader the type.
                if (auto* s = std::get_if<std::string>(&e.argument)) j["string"] = *s;
                if (auto* i = std::get_if<int>(&e.argument)) j["int"] = *i;
                if (auto* f = std::get_if<float>(&e.argument)) j["float"] = *f;
                evs.push_back(j);
            }
            a["extras"] = {{"events", evs}};
        }
        anims.push_back(a);
    }
    if (!anims.empty()) doc["animations"] = anims;
    // Padded before byteLength is recorded, so the length covers the final buffer and PackGlb has
    // nothing to add.
    while (b.bin.size() % 4)
        b.bin.push_back('\0');
    doc["buffers"] = Json::array({{{"byteLength", b.bin.size()}}});
    doc["bufferViews"] = b.views;
    doc["accessors"] = b.accessors;

    // dump throws if a name is not valid UTF-8, and that exception reaches the caller.
    return PackGlb(doc.dump(), b.bin);
}

std::string PackGlb(std::string_view jsonText, std::string_view binChunk) {
    std::string json(jsonText), bin(binChunk);
    // Spaces keep the padded text valid JSON, which zero bytes would not.
    while (json.size() % 4)
        json.push_back(' ');
    while (bin.size() % 4)
        bin.push_back('\0');
    std::string out;
    // Copies the host's byte order, and .glb is little-endian, so this relies on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    out.append("glTF");
    u32(2);
    // The total counts the file header, the chunk headers and the padding. JSON of 10 bytes and 5
    // binary bytes pad to 12 and 8, giving 12 + 8 + 12 + 8 + 8 = 48; without binary data it is 32.
    u32(static_cast<std::uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    u32(static_cast<std::uint32_t>(json.size()));
    u32(0x4E4F534Au);  // JSON
    out += json;
    if (bin.empty()) return out;
    u32(static_cast<std::uint32_t>(bin.size()));
    u32(0x004E4942u);  // BIN
    out += bin;
    return out;
}

}  // namespace eng::anim
