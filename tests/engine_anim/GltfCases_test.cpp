// The glTF core as modelling tools write it: each row rewrites the bar fixture the way some
// tool would (a .gltf beside its .bin, data URIs, other component types, interleaving, node
// matrices, missing normals, indices or inverse binds) and checks what must come out the same.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <stb_image_write.h>

#include <map>

#include "engine/anim/GltfReader.h"
#include "engine/anim/Jobs.h"
#include "tools/animfixture/GlbEdit.h"
#include "tools/animfixture/RigFixtures.h"

using namespace eng;
using namespace eng::anim;
using vornet::fixtures::GlbParts;
using Json = nlohmann::ordered_json;

namespace {

// The component type codes that glTF accessors use, the same numbers as in OpenGL.
constexpr int kUByte = 5121, kUShort = 5123, kFloat = 5126;

// Gives a reference into the document, so assigning through it edits the primitive in place.
Json& Prim(GlbParts& g) {
    return g.doc["meshes"][0]["primitives"][0];
}
// The accessor index of an attribute. Asking for one the primitive lacks throws, because the null
// found there is not a number.
int Attr(GlbParts& g, const char* name) {
    return Prim(g)["attributes"][name].get<int>();
}
// An accessor's floats (the writer packs them tightly).
std::vector<float> Floats(const GlbParts& g, int accessor, int comps) {
    // Reads count * comps floats in one copy, so it fits only float accessors without a stride: 48
    // positions of 3 components are 144 floats, or 576 bytes. The offsets of the view and of the
    // accessor add up, and either may be left out when it is 0.
    const Json& a = g.doc["accessors"][accessor];
    const Json& v = g.doc["bufferViews"][a["bufferView"].get<int>()];
    std::vector<float> out(a["count"].get<std::size_t>() * comps);
    std::memcpy(out.data(), g.bin.data() + v.value("byteOffset", 0) + a.value("byteOffset", 0),
                out.size() * 4);
    return out;
}
// Appends data as a new view and accessor; returns the accessor.
int Add(GlbParts& g, const std::string& bytes, int componentType, const char* type, int count,
        bool normalized, int stride = 0) {
    // Pads to a multiple of four, since glTF wants accessor data aligned to its component size; a
    // buffer of 577 bytes grows to 580 first. The view's offset is read after the padding and
    // before the bytes are appended, so it points at their start.
    while (g.bin.size() % 4)
        g.bin.push_back('\0');
    Json view = {{"buffer", 0}, {"byteOffset", g.bin.size()}, {"byteLength", bytes.size()}};
    // A stride of 0 means tightly packed, which glTF expresses by leaving the field out.
    if (stride) view["byteStride"] = stride;
    g.bin += bytes;
    g.doc["bufferViews"].push_back(view);
    g.doc["buffers"][0]["byteLength"] = g.bin.size();
    // The view has been pushed by now, so its index is the size less one. The count is in
    // elements, not components: 48 for 48 VEC3 positions.
    g.doc["accessors"].push_back({{"bufferView", g.doc["bufferViews"].size() - 1},
                                  {"componentType", componentType},
                                  {"count", count},
                                  {"type", type}});
    if (normalized) g.doc["accessors"].back()["normalized"] = true;
    return static_cast<int>(g.doc["accessors"].size() - 1);
}
// The attribute rewritten as integers of `bytes` bytes each (scaled by `scale`).
void AsIntegers(GlbParts& g, const char* attr, int comps, int componentType, double scale,
                bool normalized) {
    const std::vector<float> f = Floats(g, Attr(g, attr), comps);
    std::string bytes;
    for (float v : f) {
        // Adding 0.5 before the cut rounds to the nearest step: 0.25 at scale 255 is 63.75, stored
        // as 64. The values must not be negative, since they are cast to an unsigned type.
        const auto u = static_cast<std::uint32_t>(v * scale + 0.5);
        // Takes the low one or two bytes of the 32-bit value, which come first on a little-endian
        // machine, the byte order glTF also uses.
        bytes.append(reinterpret_cast<const char*>(&u), componentType == kUByte ? 1 : 2);
    }
    const char* type = comps == 2 ? "VEC2" : "VEC4";
    Prim(g)["attributes"][attr] =
        Add(g, bytes, componentType, type, int(f.size() / comps), normalized);
}

std::string Base64(const std::string& in) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        // Three bytes fill 24 bits, the first one highest. The cast to an unsigned byte keeps
        // values from 0x80 up from spreading sign bits over the others.
        std::uint32_t n = std::uint8_t(in[i]) << 16;
        if (i + 1 < in.size()) n |= std::uint8_t(in[i + 1]) << 8;
        if (i + 2 < in.size()) n |= std::uint8_t(in[i + 2]);
        // With r bytes left, r + 1 digits are real and the rest are '='. The single byte 'M' (77)
        // gives digits 19 and 16 and two pads: "TQ==".
        for (int k = 0; k < 4; ++k)
            out.push_back(i + k <= in.size() ? kDigits[(n >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

// Where a skinned vertex lands with every joint at rest except the clip's last key.
glm::vec3 PosedAtLastKey(const ModelAsset& m, const SkinnedMesh& mesh, std::size_t v) {
    const Skeleton& sk = m.skeleton;
    const Clip& clip = *m.clips.at(0);
    // Starts from the rest pose, so joints without a track keep it. The pose is worked out here
    // without the engine's jobs, which makes it a separate check on the data that was read.
    std::vector<JointPose> pose(sk.restPose().begin(), sk.restPose().end());
    for (const Clip::Track& t : clip.tracks()) {
        // A track's keys lie side by side from firstKey, so the last is at firstKey + keyCount -
        // 1. It is taken as a rotation in x, y, z, w order, while the glm constructor wants w
        // first. Clip 0 must therefore hold rotation tracks only; a case that adds another kind of
        // track puts it in a later clip.
        const glm::vec4 q = clip.values()[t.firstKey + t.keyCount - 1];
        pose[sk.Find(clip.jointNames()[t.joint])].rotation = glm::quat(q.w, q.x, q.y, q.z);
    }
    std::vector<glm::mat4> world(sk.jointCount());
    // One pass is enough because a parent stands before its children, so its world matrix is
    // already done.
    for (int j = 0; j < sk.jointCount(); ++j)
        world[j] =
            (sk.parents()[j] >= 0 ? world[sk.parents()[j]] : glm::mat4(1.0f)) * ToMatrix(pose[j]);
    const ModelAsset::Skin& skin = m.skins.at(0);
    glm::vec4 out(0.0f);
    for (int k = 0; k < 4; ++k) {
        // A vertex names bones by their place in the skin. The inverse binds use that index
        // directly, while the world matrices need it turned into a skeleton joint through
        // skin.joints.
        const int b = mesh.bones()[v][k];
        out += mesh.weights()[v][k] * (world[skin.joints[b]] * (*skin.inverseBind)[b] *
                                       glm::vec4(mesh.vertices()[v].position, 1.0f));
    }
    return glm::vec3(out);
}

// Compares by distance, not by component. A NaN in either point makes the result false, so a
// broken position cannot pass.
bool Near(glm::vec3 a, glm::vec3 b, float tol = 1e-4f) {
    return glm::length(a - b) < tol;
}

// The length is given explicitly because the float data is full of zero bytes, which would end a C
// string.
std::string Bytes(const std::vector<float>& f) {
    return {reinterpret_cast<const char*>(f.data()), f.size() * 4};
}

// A 2x2 image: red, green / blue, white at half alpha (top row first).
std::string Image2x2(bool jpeg) {
    const unsigned char px[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                  0,   0, 255, 255, 255, 255, 255, 128};
    std::string out;
    // The encoder may hand over its output in several pieces, so each call appends. The lambda
    // captures nothing, as it has to convert to a plain function pointer, and the string travels
    // through ctx instead.
    auto put = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size);
    };
    if (jpeg)
        stbi_write_jpg_to_func(put, &out, 2, 2, 4, px, 95);
    else
        stbi_write_png_to_func(put, &out, 2, 2, 4, px, 8);
    return out;
}

// The bar's paint with a base-colour texture from image `image` and a sampler.
void Textured(GlbParts& g, Json image, Json sampler) {
    // Replaces the lists whole, leaving one image, one sampler and one texture, all at index 0.
    // The image may name a buffer view or a file; the caller decides.
    g.doc["images"] = Json::array({image});
    g.doc["samplers"] = Json::array({sampler});
    g.doc["textures"] = Json::array({{{"source", 0}, {"sampler", 0}}});
    g.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
}

// A pixel of a material's texture (row 0 at the top).
glm::ivec4 Pixel(const ModelAsset& m, int x, int y) {
    const TexturePtr t = m.materials.at(0)->GetTexture("_MainTex");
    // No channel of a byte image can be -1, so a missing texture fails the comparison in the test
    // and does not crash it.
    if (!t) return glm::ivec4(-1);
    const auto& p = t->pixels();
    // Four bytes to a pixel, row by row: in the 2x2 image pixel (1, 1) starts at byte (1 * 2 + 1)
    // * 4 = 12.
    const std::size_t at = (std::size_t(y) * t->width() + x) * 4;
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// The local pose of `joint` in clip `clip` at `time`.
JointPose Sampled(const ModelAsset& m, int clip, const char* joint, float time) {
    // Unlike PosedAtLastKey, this runs the engine's own sampling, so it also covers interpolation
    // between keys. An index past the last clip throws.
    const Clip& c = *m.clips.at(clip);
    const std::vector<std::int16_t> binding = BindClip(c, m.skeleton);
    std::vector<JointPose> out(m.skeleton.jointCount());
    SamplingJob job{&c, binding, m.skeleton.restPose(), time, out};
    EXPECT_TRUE(job.Run());
    return out[m.skeleton.Find(joint)];
}

// One rewrite of the bar and what it should give. The defaults describe the untouched bar, so a
// row states only what differs. Many rows fill the fields by position and the others name them in
// declaration order, so a new field belongs at the end.
struct Case {
    const char* name;
    // Left null, the bar goes through unchanged.
    std::function<void(GlbParts&)> edit;
    bool asText = false;  // written as a .gltf, its buffer "Bar.bin" beside it
    // Vertices and triangles are totals over the primitives of the first mesh.
    std::size_t vertices = 48, triangles = 24, primitives = 1;
    // Set when the inverse binds are gone, which changes where the posed corner lands.
    bool identityBind = false;
    glm::vec3 shift{0.0f};  // of the posed corner, when a rest pose moved away from the binds
    std::function<void(const ModelAsset&)> check = nullptr;
    // Counts the nodes that draw a mesh, not the entries in the file's mesh list: two nodes may
    // share one entry.
    std::size_t meshes = 1;
    std::map<std::string, std::string> files = {};  // beside the .gltf, besides Bar.bin
};

}  // namespace

TEST(GltfCases, FilesAsModellingToolsWriteThemReadTheSame) {
    const std::string glb = vornet::fixtures::BarGlb();
    // Split once and copied for each case, so no edit leaks into the next one.
    const GlbParts original = vornet::fixtures::SplitGlb(glb);
    const Case cases[] = {
        {"the .glb as our writer makes it", nullptr},
        {".gltf with its .bin beside it",
         [](GlbParts& g) { g.doc["buffers"][0]["uri"] = "Bar.bin"; }, true},
        {".gltf with a base64 data URI",
         [](GlbParts& g) {
             g.doc["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(g.bin);
             // With the bytes now inside the URI, nothing is left to find beside the file. The
             // loop below notices the empty buffer and writes the original length instead.
             g.bin.clear();
         },
         true},
        {"texture coordinates as normalised unsigned shorts",
         [](GlbParts& g) { AsIntegers(g, "TEXCOORD_0", 2, kUShort, 65535.0, true); }},
        {"texture coordinates as normalised unsigned bytes",
         [](GlbParts& g) { AsIntegers(g, "TEXCOORD_0", 2, kUByte, 255.0, true); }},
        {"weights as normalised unsigned bytes, joints as unsigned shorts",
         [](GlbParts& g) {
             // Rounding can spoil the sum: weights of 0.5 and 0.5 both become 128, together
             // 256/255. The check that weights add up to one within 1e-5 then holds only if the
             // reader scales them again.
             AsIntegers(g, "WEIGHTS_0", 4, kUByte, 255.0, true);
             const Json& j = g.doc["accessors"][Attr(g, "JOINTS_0")];
             const Json& v = g.doc["bufferViews"][j["bufferView"].get<int>()];
             std::string bytes;
             // The bar stores its joints as four single bytes per vertex, and each is widened to
             // two here.
             for (int i = 0; i < j["count"].get<int>() * 4; ++i) {
                 const std::uint16_t u = std::uint8_t(g.bin[v.value("byteOffset", 0) + i]);
                 bytes.append(reinterpret_cast<const char*>(&u), 2);
             }
             // Add may move the accessor and view arrays, which would leave j and v dangling. They
             // are used only up to this call, whose count argument is read before Add runs.
             Prim(g)["attributes"]["JOINTS_0"] =
                 Add(g, bytes, kUShort, "VEC4", j["count"].get<int>(), false);
         }},
        {"positions and normals interleaved with a byte stride",
         [](GlbParts& g) {
             const auto p = Floats(g, Attr(g, "POSITION"), 3), n = Floats(g, Attr(g, "NORMAL"), 3);
             std::string bytes;
             // Each vertex takes 24 bytes, its position at 0 and its normal at 12, so both
             // accessors can share one view with a stride of 24.
             for (std::size_t i = 0; i < p.size() / 3; ++i) {
                 bytes.append(reinterpret_cast<const char*>(&p[i * 3]), 12);
                 bytes.append(reinterpret_cast<const char*>(&n[i * 3]), 12);
             }
             // Copied, not referenced, because Add grows the accessor list. glTF requires min and
             // max on positions, so they are carried over to the new accessor.
             const Json pos = g.doc["accessors"][Attr(g, "POSITION")];
             const int a = Add(g, bytes, kFloat, "VEC3", int(p.size() / 3), false, 24);
             g.doc["accessors"][a]["min"] = pos["min"];
             g.doc["accessors"][a]["max"] = pos["max"];
             // The normals differ from the positions only in their offset within the view. The
             // bounds are dropped because they describe positions. Pushed right after a, this
             // accessor has index a + 1.
             Json normals = g.doc["accessors"][a];
             normals.erase("min");
             normals.erase("max");
             normals["byteOffset"] = 12;
             g.doc["accessors"].push_back(normals);
             Prim(g)["attributes"]["POSITION"] = a;
             Prim(g)["attributes"]["NORMAL"] = a + 1;
         }},
        {"a joint placed by a matrix",
         [](GlbParts& g) {
             const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), {0.25f, 1, 0}),
                                             glm::radians(30.0f), {0, 1, 0});
             // glTF does not allow a matrix next to a separate translation on the same node.
             g.doc["nodes"][1].erase("translation");
             // glm and glTF both store matrices column by column, so the 16 floats go over
             // unchanged. The corner posed later shows only the 0.25 m move, as the clip's key
             // replaces the 30 degree rest turn; hence the shift of -0.25 along the engine's X.
             g.doc["nodes"][1]["matrix"] =
                 std::vector<float>(glm::value_ptr(m), glm::value_ptr(m) + 16);
         },
         false,
         48,
         24,
         1,
         false,
         {-0.25f, 0, 0},
         [](const ModelAsset& m) {
             const JointPose& tip = m.skeleton.restPose()[m.skeleton.Find("Tip")];
             EXPECT_TRUE(Near(tip.translation, {-0.25f, 1, 0}));  // glTF +X is the engine's -X
             // The angle has no sign, so the direction of the turn needs the check on y that
             // follows.
             EXPECT_NEAR(glm::degrees(glm::angle(tip.rotation)), 30.0f, 0.01f);
             EXPECT_LT(tip.rotation.y, 0.0f);  // and a turn about +Y turns the other way
         }},
        {"two primitives in one mesh",
         [](GlbParts& g) { g.doc["meshes"][0]["primitives"].push_back(Prim(g)); }, false, 96, 48,
         2},
        {"no normals (computed from the faces)",
         [](GlbParts& g) { Prim(g)["attributes"].erase("NORMAL"); }},
        {"no indices (every three vertices a triangle)",
         [](GlbParts& g) { Prim(g).erase("indices"); }, false, 48, 16},
        {"weights that sum to three",
         [](GlbParts& g) {
             const Json& a = g.doc["accessors"][Attr(g, "WEIGHTS_0")];
             const Json& v = g.doc["bufferViews"][a["bufferView"].get<int>()];
             for (int i = 0; i < a["count"].get<int>() * 4; ++i) {
                 // The view's offset is in bytes and is added before the cast, while i counts
                 // floats. The weights change in place, so a vertex that summed to 1 now sums to 3
                 // and has to be scaled back on reading.
                 float* f = reinterpret_cast<float*>(g.bin.data() + v.value("byteOffset", 0)) + i;
                 *f *= 3.0f;
             }
         }},
        {"no inverse bind matrices (identity)",
         [](GlbParts& g) { g.doc["skins"][0].erase("inverseBindMatrices"); }, false, 48, 24, 1,
         true},
        {"an optional extension it does not know",
         [](GlbParts& g) { g.doc["extensionsUsed"] = {"KHR_materials_emissive_strength"}; },
         false,
         48,
         24,
         1,
         false,
         {},
         [](const ModelAsset& m) {
             // An extension listed only as used costs a warning and the model still loads. Listed
             // as required, an extension the engine cannot read refuses the file, as the next test
             // shows.
             ASSERT_EQ(m.warnings.size(), 1u);
             EXPECT_NE(m.warnings[0].find("KHR_materials_emissive_strength"), std::string::npos);
         }},
        {.name = "positions as a sparse accessor over a damaged base",
         .edit =
             [](GlbParts& g) {
                 // The top face (vertices 28..31) is moved away in the base and put back by the
                 // sparse substitution.
                 std::vector<float> p = Floats(g, Attr(g, "POSITION"), 3);
                 // Saved before the base is overwritten: vertices 28 to 31 are floats 84 to 95,
                 // twelve in all.
                 const std::vector<float> top(p.begin() + 28 * 3, p.begin() + 32 * 3);
                 std::fill(p.begin() + 28 * 3, p.begin() + 32 * 3, 9.0f);
                 const Json old = g.doc["accessors"][Attr(g, "POSITION")];
                 const int a = Add(g, Bytes(p), kFloat, "VEC3", int(p.size() / 3), false);
                 const std::vector<std::uint16_t> idx = {28, 29, 30, 31};
                 const int iv =
                     g.AddView(std::string(reinterpret_cast<const char*>(idx.data()), 8));
                 const int vv = g.AddView(Bytes(top));
                 // The bounds describe the positions after the substitution, so the old ones still
                 // hold and the 9.0 of the base does not enter them.
                 g.doc["accessors"][a]["min"] = old["min"];
                 g.doc["accessors"][a]["max"] = old["max"];
                 // The indices view holds four unsigned shorts, 8 bytes, and the values view four
                 // positions in the same order. If the substitution were skipped, the top face
                 // would stay at 9.0 and fail the position check.
                 g.doc["accessors"][a]["sparse"] = {
                     {"count", 4},
                     {"indices", {{"bufferView", iv}, {"componentType", kUShort}}},
                     {"values", {{"bufferView", vv}}}};
                 Prim(g)["attributes"]["POSITION"] = a;
             }},
        {.name = "morph targets applied at the mesh's default weights",
         .edit =
             [](GlbParts& g) {
                 // The base sits 0.5 m forward; a target at weight 0.5 moves it back by 1 m,
                 // one at weight 0 would throw it far away.
                 std::vector<float> p = Floats(g, Attr(g, "POSITION"), 3);
                 const std::size_t n = p.size() / 3;
                 std::vector<float> back(p.size(), 0.0f), far(p.size(), 5.0f);
                 // Per vertex, z + 0.5 + 0.5 * (-1) + 0 * 5 gives z again, so the result must
                 // match the plain bar. Ignoring the weights or mixing up the targets would show
                 // as a wrong position.
                 for (std::size_t i = 0; i < n; ++i) {
                     p[i * 3 + 2] += 0.5f;
                     back[i * 3 + 2] = -1.0f;
                 }
                 const int a = Add(g, Bytes(p), kFloat, "VEC3", int(n), false);
                 Json& acc = g.doc["accessors"][a];
                 // Attr still finds the old accessor here, since POSITION is pointed at the new
                 // one only afterwards. The bounds follow the moved base, so z shifts by 0.5 at
                 // both ends.
                 acc["min"] = g.doc["accessors"][Attr(g, "POSITION")]["min"];
                 acc["max"] = g.doc["accessors"][Attr(g, "POSITION")]["max"];
                 acc["min"][2] = acc["min"][2].get<float>() + 0.5f;
                 acc["max"][2] = acc["max"][2].get<float>() + 0.5f;
                 Prim(g)["attributes"]["POSITION"] = a;
                 // Each call grows the accessor list, so acc must not be used from here on.
                 auto target = [&](const std::vector<float>& d) {
                     return Add(g, Bytes(d), kFloat, "VEC3", int(n), false);
                 };
                 Prim(g)["targets"] = {{{"POSITION", target(back)}}, {{"POSITION", target(far)}}};
                 // Weights pair with targets by position: 0.5 for the one that moves back, 0 for
                 // the far one.
                 g.doc["meshes"][0]["weights"] = {0.5, 0.0};
             }},
        {.name = "vertex colours as normalised unsigned bytes",
         .edit =
             [](GlbParts& g) {
                 // Red rises by 5 with each vertex, up to 235 at vertex 47, so it fits a byte and
                 // tells the vertices apart. Vertex 10 should read 50/255.
                 std::string c;
                 for (int i = 0; i < 48; ++i)
                     c += {char(i * 5), char(255), char(0), char(128)};
                 Prim(g)["attributes"]["COLOR_0"] = Add(g, c, kUByte, "VEC4", 48, true);
             },
         .check =
             [](const ModelAsset& m) {
                 const Vertex& v = m.meshes[0].primitives[0].skinnedMesh->vertices()[10];
                 EXPECT_NEAR(v.colour.r, 50 / 255.0f, 1e-4f);
                 EXPECT_NEAR(v.colour.g, 1.0f, 1e-4f);
                 EXPECT_NEAR(v.colour.a, 128 / 255.0f, 1e-4f);
             }},
        {.name = "an embedded PNG texture with a nearest, clamped sampler",
         .edit =
             [](GlbParts& g) {
                 const int v = g.AddView(Image2x2(false));
                 Textured(g, {{"bufferView", v}, {"mimeType", "image/png"}},
                          {{"magFilter", 9728},
                           {"minFilter", 9728},
                           {"wrapS", 33071},
                           {"wrapT", 33648}});
             },
         .check =
             [](const ModelAsset& m) {
                 const TexturePtr t = m.materials[0]->GetTexture("_MainTex");
                 ASSERT_TRUE(t);
                 // Two pixels from different rows would expose an image that was read upside down.
                 EXPECT_EQ(Pixel(m, 1, 0), glm::ivec4(0, 255, 0, 255));  // top right: green
                 EXPECT_EQ(Pixel(m, 1, 1), glm::ivec4(255, 255, 255, 128));
                 EXPECT_TRUE(t->sampling().nearest);
                 EXPECT_FALSE(t->sampling().mipmaps);
                 // The two axes ask for different wrap modes, so swapping U and V would fail.
                 EXPECT_EQ(t->sampling().wrapU, TextureSampling::Wrap::Clamp);
                 EXPECT_EQ(t->sampling().wrapV, TextureSampling::Wrap::Mirror);
                 EXPECT_EQ(m.textures.size(), 1u);
             }},
        {.name = "a JPEG texture in a file beside the .gltf",
         .edit =
             [](GlbParts& g) {
                 g.doc["buffers"][0]["uri"] = "Bar.bin";
                 // The empty sampler leaves the wrap mode to its default, which the check expects
                 // to be Repeat.
                 Textured(g, {{"uri", "Paint.jpg"}}, Json::object());
             },
         .asText = true,
         .check =
             [](const ModelAsset& m) {
                 const glm::ivec4 red = Pixel(m, 0, 0);  // JPEG is lossy: near red
                 EXPECT_GT(red.r, 200);
                 EXPECT_LT(red.g + red.b, 90);
                 EXPECT_EQ(m.materials[0]->GetTexture("_MainTex")->sampling().wrapU,
                           TextureSampling::Wrap::Repeat);
             },
         .files = {{"Paint.jpg", Image2x2(true)}}},
        {.name = "alpha modes and double-sided materials",
         .edit =
             [](GlbParts& g) {
                 // The reference is good only until the list grows, so the edits to the first
                 // material come before the two that are pushed.
                 Json& paint = g.doc["materials"][0];
                 paint["alphaMode"] = "MASK";
                 paint["alphaCutoff"] = 0.3;
                 paint["doubleSided"] = true;
                 g.doc["materials"].push_back(
                     {{"name", "Glass"},
                      {"alphaMode", "BLEND"},
                      {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.5}}}}});
                 // Has the same half-transparent factor as Glass but names no alpha mode, so it
                 // counts as OPAQUE. The two together show that the mode decides about
                 // transparency, not the factor.
                 g.doc["materials"].push_back(
                     {{"name", "Solid"},
                      {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.5}}}}});
             },
         .check =
             [](const ModelAsset& m) {
                 ASSERT_EQ(m.materials.size(), 3u);
                 const Material &mask = *m.materials[0], &blend = *m.materials[1],
                                &opaque = *m.materials[2];
                 EXPECT_FLOAT_EQ(mask.GetFloat("_Cutoff"), 0.3f);
                 EXPECT_TRUE(mask.doubleSided());
                 EXPECT_FALSE(mask.transparent());
                 EXPECT_TRUE(blend.transparent());
                 EXPECT_FALSE(blend.doubleSided());
                 // OPAQUE ignores the factor's alpha.
                 EXPECT_FLOAT_EQ(opaque.colour().a, 1.0f);
                 EXPECT_FALSE(opaque.transparent());
             }},
        {.name = "a CUBICSPLINE translation follows its tangents",
         .edit =
             [](GlbParts& g) {
                 // Tip rests at (0, 1, 0) at both keys; leaving the first at 1 m/s along glTF +X
                 // bends the path out to 0.125 m at half time.
                 const std::vector<float> times = {0, 1}, keys = {0, 0, 0, 0, 1, 0, 1, 0, 0,
                                                                  0, 0, 0, 0, 1, 0, 0, 0, 0};
                 // In a CUBICSPLINE sampler each key has three outputs: arriving tangent, value,
                 // leaving tangent. Two key times therefore go with six vectors, and only the
                 // third, (1, 0, 0), bends the path.
                 const int in = Add(g, Bytes(times), kFloat, "SCALAR", 2, false);
                 g.doc["accessors"][in]["min"] = {0};
                 g.doc["accessors"][in]["max"] = {1};
                 const int out = Add(g, Bytes(keys), kFloat, "VEC3", 6, false);
                 g.doc["animations"].push_back(
                     {{"name", "Slide"},
                      {"samplers",
                       {{{"input", in}, {"output", out}, {"interpolation", "CUBICSPLINE"}}}},
                      {"channels",
                       {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}});
             },
         .check =
             [](const ModelAsset& m) {
                 ASSERT_EQ(m.clips.size(), 2u);
                 // At half time the leaving tangent counts for t^3 - 2t^2 + t = 0.125 - 0.5 + 0.5
                 // = 0.125. The mirror makes that -0.125 in the engine, while the two equal values
                 // keep y at 1.
                 EXPECT_TRUE(Near(Sampled(m, 1, "Tip", 0.5f).translation, {-0.125f, 1, 0}));
                 EXPECT_TRUE(Near(Sampled(m, 1, "Tip", 1.0f).translation, {0, 1, 0}));
             }},
        {.name = "two skins, and two meshes on one of them",
         .edit =
             [](GlbParts& g) {
                 g.doc["skins"].push_back(g.doc["skins"][0]);
                 g.doc["nodes"][2]["skin"] = 1;
                 g.doc["nodes"].push_back({{"name", "Copy"}, {"mesh", 0}, {"skin", 1}});
                 // A node is part of the model only if a scene reaches it, so the copy joins the
                 // first scene's roots.
                 g.doc["scenes"][0]["nodes"].push_back(g.doc["nodes"].size() - 1);
             },
         .check =
             [](const ModelAsset& m) {
                 ASSERT_EQ(m.skins.size(), 2u);
                 // Both nodes use the second skin, and the first stays in the list although
                 // nothing draws with it. Being exact copies, the skins pose the corner alike, so
                 // the shared check still works.
                 EXPECT_EQ(m.meshes[0].skin, 1);
                 EXPECT_EQ(m.meshes[1].skin, 1);
             },
         .meshes = 2},
        {.name = "the default scene of two",
         .edit =
             [](GlbParts& g) {
                 // Reachable only from the second scene, so the mesh count must stay at the
                 // default of 1.
                 g.doc["nodes"].push_back({{"name", "Elsewhere"}, {"mesh", 0}, {"skin", 0}});
                 g.doc["scenes"].push_back({{"nodes", {g.doc["nodes"].size() - 1}}});
             }},
    };
    std::string error;
    const ModelAssetPtr base = ReadGlb(glb, "bar", error);
    ASSERT_TRUE(base) << error;
    // Refers into base, which has to stay alive for the whole loop.
    const SkinnedMesh& ref = *base->meshes.at(0).primitives.at(0).skinnedMesh;
    for (const Case& c : cases) {
        GlbParts g = original;
        if (c.edit) c.edit(g);
        const std::string bin = g.bin;
        // Stands in for the folder beside the model: the buffer as edited, then the row's own
        // files, and nothing for other names.
        auto sidecar = [&](std::string_view uri) -> std::optional<std::string> {
            if (uri == "Bar.bin") return bin;
            if (auto it = c.files.find(std::string(uri)); it != c.files.end()) return it->second;
            return std::nullopt;
        };
        // A .gltf has to state its buffer's length itself. An empty bin means the bytes moved into
        // the data URI, so the original size applies.
        if (c.asText)
            g.doc["buffers"][0]["byteLength"] = bin.empty() ? original.bin.size() : bin.size();
        const std::string bytes = c.asText ? g.doc.dump(1) : g.Pack();
        const ModelAssetPtr m = ReadModel(bytes, "bar", sidecar, error);
        ASSERT_TRUE(m) << c.name << ": " << error;
        ASSERT_EQ(m->meshes.size(), c.meshes) << c.name;
        const auto& prims = m->meshes[0].primitives;
        ASSERT_EQ(prims.size(), c.primitives) << c.name;
        std::size_t verts = 0, tris = 0;
        for (const auto& p : prims) {
            verts += p.skinnedMesh->vertices().size();
            tris += p.skinnedMesh->indices().size() / 3;
        }
        EXPECT_EQ(verts, c.vertices) << c.name;
        EXPECT_EQ(tris, c.triangles) << c.name;
        // Only the first primitive is compared with the reference; the others enter just the
        // totals above.
        const SkinnedMesh& mesh = *prims[0].skinnedMesh;
        // Every vertex keeps its place, texture coordinate, normal and unit weights.
        for (std::size_t v = 0; v < mesh.vertices().size(); ++v) {
            const Vertex &got = mesh.vertices()[v], &want = ref.vertices()[v];
            EXPECT_TRUE(Near(got.position, want.position)) << c.name << " vertex " << v;
            EXPECT_TRUE(Near(got.normal, want.normal, 1e-3f)) << c.name << " vertex " << v;
            // Wide enough for byte coordinates: rounding is off by at most 1/510 per axis, about
            // 0.0028 over both.
            EXPECT_LT(glm::length(got.uv - want.uv), 0.003f) << c.name << " vertex " << v;
            const glm::vec4 w = mesh.weights()[v];
            EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f) << c.name << " vertex " << v;
        }
        // The bar's top corner follows Tip, bent 90 degrees about +Z at the clip's last key:
        // (x, 2, z) turns about (0, 1, 0) to (-1, 1 + x, z); with identity binds the corner is
        // taken as already relative to Tip, so it lands a metre further out.
        const std::size_t top = 28;  // the first corner of the top face, at y = 2
        const glm::vec3 p = mesh.vertices()[top].position;
        // Guards the fixed index: if the reader reordered the vertices, 28 would no longer be a
        // top corner and the expected position would be meaningless.
        ASSERT_NEAR(p.y, 2.0f, 1e-5f) << c.name;
        // A quarter turn about +Z sends (x, y) to (-y, x). Seen from Tip the corner has y = 2 - 1
        // = 1 with the real binds, and y = 2 with identity ones.
        const glm::vec3 want =
            c.identityBind ? glm::vec3(-2, 1 + p.x, p.z) : glm::vec3(-1, 1 + p.x, p.z);
        EXPECT_TRUE(Near(PosedAtLastKey(*m, mesh, top), want + c.shift)) << c.name;
        if (c.check) c.check(*m);
    }
}

TEST(GltfCases, WhatTheEngineCannotReadIsRefusedByName) {
    GlbParts g = vornet::fixtures::SplitGlb(vornet::fixtures::BarGlb());
    const std::string bin = g.bin;
    // Knows only the buffer's own name, so any other name counts as a missing file.
    auto sidecar = [&](std::string_view uri) -> std::optional<std::string> {
        if (uri == "Bar.bin") return bin;
        return std::nullopt;
    };
    struct Row {
        std::function<void(Json&)> edit;
        const char* reason;
    } rows[] = {
        {[](Json& d) { d["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
         "requires the extension KHR_draco_mesh_compression"},
        {[](Json& d) { d["buffers"][0]["uri"] = "../secret.bin"; }, "outside the model's folder"},
        {[](Json& d) { d["buffers"][0]["uri"] = "/etc/passwd"; }, "outside the model's folder"},
        {[](Json& d) { d["buffers"][0]["uri"] = "Missing.bin"; }, "'Missing.bin' cannot be read"},
    };
    for (const Row& r : rows) {
        Json doc = g.doc;
        // Every row starts from a document that points at its buffer properly, so the edit brings
        // in the only fault.
        doc["buffers"][0]["uri"] = "Bar.bin";
        r.edit(doc);
        std::string error;
        EXPECT_FALSE(ReadModel(doc.dump(), "bar.gltf", sidecar, error)) << r.reason;
        // The sidecar would find nothing for the two outside paths either. Their reason differs
        // from the one for a missing file, which shows that the path itself was refused.
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
        EXPECT_EQ(error.rfind("model 'bar.gltf': ", 0), 0u) << error;
        // The message has to stay on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // A .glb alone may not name files at all.
    g.doc["buffers"][0]["uri"] = "Bar.bin";
    std::string error;
    // ReadGlb is given no way to fetch other files, so a buffer that names one is refused even
    // though the name itself is fine.
    EXPECT_FALSE(ReadGlb(vornet::fixtures::GlbParts{g.doc, ""}.Pack(), "bar.glb", error));
    EXPECT_NE(error.find("must be self-contained"), std::string::npos) << error;
}
