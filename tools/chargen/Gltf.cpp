/*
 * Builds a glTF document in memory and serialises it as a single GLB. Accessor and image calls
 * append raw bytes to one shared binary buffer and describe them in the JSON; the other calls add
 * JSON only. The Add calls that return a number return an index into a glTF array, which callers
 * put into later objects, so referenced data is normally added first. ToGlb works on copies and
 * adds the buffer entry and final padding, so the document can still grow afterwards.
 */
#include "tools/chargen/Gltf.h"

#include <cstring>
#include <fstream>
#include <limits>

namespace chargen {

// Scene 0 starts without nodes; nothing is reachable from it until SetSceneRoots fills the list.
Gltf::Gltf() {
    doc_["asset"] = {{"version", "2.0"}, {"generator", "vornet chargen"}};
    doc_["scene"] = 0;
    doc_["scenes"] = Json::array({Json{{"nodes", Json::array()}}});
}

// Creates the array on first use, so unused sections stay out of the file, where glTF does not
// allow empty arrays. The first element gets index 0.
int Gltf::Push(const char* key, Json value) {
    if (!doc_.contains(key)) doc_[key] = Json::array();
    doc_[key].push_back(std::move(value));
    return int(doc_[key].size()) - 1;
}

// Pads to a multiple of 4 before appending, because accessor data must be aligned to its component
// size. After a 70-byte PNG, for example, the next view starts at 72. A target of 0 means the view
// gets no target, as for images, matrices and animation data.
int Gltf::AddView(const void* data, std::size_t bytes, int target) {
    while (bin_.size() % 4)
        bin_.push_back(0);
    const std::size_t offset = bin_.size();
    bin_.resize(offset + bytes);
    // An empty vector may hand over a null pointer, which memcpy must not receive even for zero
    // bytes.
    if (bytes) std::memcpy(bin_.data() + offset, data, bytes);
    Json view{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}};
    if (target) view["target"] = target;
    return Push("bufferViews", std::move(view));
}

// Data is copied as tightly packed floats, 12 bytes per element. Ask for bounds on vertex
// positions, where glTF requires min and max; an empty list gets none.
int Gltf::AddVec3(const std::vector<glm::vec3>& v, bool withBounds, int target) {
    Json acc{{"bufferView", AddView(v.data(), v.size() * 12, target)},
             {"componentType", 5126},
             {"count", v.size()},
             {"type", "VEC3"}};
    if (withBounds && !v.empty()) {
        // The upper bound starts at -max because numeric_limits<float>::min() is the smallest
        // positive value and would be wrong for all-negative coordinates.
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const glm::vec3& p : v)
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        acc["min"] = {lo.x, lo.y, lo.z};
        acc["max"] = {hi.x, hi.y, hi.z};
    }
    return Push("accessors", std::move(acc));
}

int Gltf::AddVec2(const std::vector<glm::vec2>& v, int target) {
    return Push("accessors", Json{{"bufferView", AddView(v.data(), v.size() * 8, target)},
                                  {"componentType", 5126},
                                  {"count", v.size()},
                                  {"type", "VEC2"}});
}

int Gltf::AddVec4(const std::vector<glm::vec4>& v, int target) {
    return Push("accessors", Json{{"bufferView", AddView(v.data(), v.size() * 16, target)},
                                  {"componentType", 5126},
                                  {"count", v.size()},
                                  {"type", "VEC4"}});
}

// Four unsigned 16-bit values per vertex, each a position in the skin's joint list and not a node
// index.
int Gltf::AddJoints(const std::vector<glm::u16vec4>& v) {
    return Push("accessors", Json{{"bufferView", AddView(v.data(), v.size() * 8, 34962)},
                                  {"componentType", 5123},
                                  {"count", v.size()},
                                  {"type", "VEC4"}});
}

// Indices are stored as 32 bits, so a mesh may have more than 65535 vertices.
int Gltf::AddIndices(const std::vector<std::uint32_t>& v) {
    return Push("accessors", Json{{"bufferView", AddView(v.data(), v.size() * 4, 34963)},
                                  {"componentType", 5125},
                                  {"count", v.size()},
                                  {"type", "SCALAR"}});
}

// glm and glTF both store matrices column by column, so the 64 bytes are copied without
// transposing.
int Gltf::AddMat4(const std::vector<glm::mat4>& v) {
    return Push("accessors", Json{{"bufferView", AddView(v.data(), v.size() * 64, 0)},
                                  {"componentType", 5126},
                                  {"count", v.size()},
                                  {"type", "MAT4"}});
}

int Gltf::AddScalars(const std::vector<float>& v) {
    float lo = v.empty() ? 0.0f : v.front(), hi = lo;
    for (float f : v)
        lo = std::min(lo, f), hi = std::max(hi, f);
    return Push("accessors", Json{{"bufferView", AddView(v.data(), v.size() * 4, 0)},
                                  {"componentType", 5126},
                                  {"count", v.size()},
                                  {"type", "SCALAR"},
                                  {"min", {lo}},
                                  {"max", {hi}}});
}

// glTF wants x, y, z, w, while glm's memory order depends on its configuration, so components are
// copied by name. The identity rotation is written as 0, 0, 0, 1.
int Gltf::AddQuats(const std::vector<glm::quat>& v) {
    std::vector<glm::vec4> xyzw;
    xyzw.reserve(v.size());
    for (const glm::quat& q : v)
        xyzw.emplace_back(q.x, q.y, q.z, q.w);
    return Push("accessors", Json{{"bufferView", AddView(xyzw.data(), xyzw.size() * 16, 0)},
                                  {"componentType", 5126},
                                  {"count", xyzw.size()},
                                  {"type", "VEC4"}});
}

int Gltf::AddNode(Json node) {
    return Push("nodes", std::move(node));
}

// The parent must be an index AddNode has already returned; a larger one would make the JSON array
// grow with null entries.
void Gltf::AddChild(int parent, int child) {
    Json& n = doc_["nodes"][std::size_t(parent)];
    if (!n.contains("children")) n["children"] = Json::array();
    n["children"].push_back(child);
}

int Gltf::AddMesh(Json mesh) {
    return Push("meshes", std::move(mesh));
}
int Gltf::AddSkin(Json skin) {
    return Push("skins", std::move(skin));
}
int Gltf::AddMaterial(Json material) {
    return Push("materials", std::move(material));
}
int Gltf::AddAnimation(Json animation) {
    return Push("animations", std::move(animation));
}

// Returns the texture index, not the image index. All textures share sampler 0, which is created
// with the first image.
int Gltf::AddImagePng(const std::vector<std::uint8_t>& png, const std::string& name) {
    const int view = AddView(png.data(), png.size(), 0);
    const int image =
        Push("images", Json{{"name", name}, {"bufferView", view}, {"mimeType", "image/png"}});
    if (!doc_.contains("samplers"))
        doc_["samplers"] = Json::array({Json{{"magFilter", 9729}, {"minFilter", 9729}}});
    return Push("textures", Json{{"sampler", 0}, {"source", image}, {"name", name}});
}

void Gltf::SetSceneRoots(const std::vector<int>& roots) {
    doc_["scenes"][0]["nodes"] = roots;
}

// Both chunks must end on a 4-byte boundary: JSON is padded with spaces so it still parses, binary
// data with zeros.
std::vector<std::uint8_t> Gltf::ToGlb() const {
    Json doc = doc_;
    std::vector<std::uint8_t> bin = bin_;
    while (bin.size() % 4)
        bin.push_back(0);
    doc["buffers"] = Json::array({Json{{"byteLength", bin.size()}}});
    std::string text = doc.dump();
    while (text.size() % 4)
        text.push_back(' ');

    std::vector<std::uint8_t> out;
    // Writes the low byte first on any host, so 0x46546C67 comes out as the bytes 67 6C 54 46,
    // which read "glTF".
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(v >> (8 * i)));
    };
    u32(0x46546C67);  // "glTF"
    u32(2);
    // Total size counts the 12-byte header and two 8-byte chunk headers. With 400 bytes of JSON
    // and 100 of binary it is 528, so both must be padded before this point.
    u32(std::uint32_t(12 + 8 + text.size() + 8 + bin.size()));
    u32(std::uint32_t(text.size()));
    u32(0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    u32(std::uint32_t(bin.size()));
    u32(0x004E4942);  // "BIN\0"
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

// Replaces an existing file. If the path cannot be opened the write does nothing and false is
// returned.
bool Gltf::WriteGlb(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = ToGlb();
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace chargen
