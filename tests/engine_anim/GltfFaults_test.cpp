// Damaged models: each row breaks one thing in a good file written by our own writer, and the
// reader must refuse it with one line naming the file and the fault, giving nothing back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/GltfReader.h"
#include "tools/animfixture/GlbEdit.h"
#include "tools/animfixture/RigFixtures.h"

using namespace eng::anim;
using vornet::fixtures::GlbParts;

namespace {

// Where an accessor's first element sits in the binary chunk.
std::size_t DataAt(const GlbParts& g, int accessor) {
    // The view's offset into the chunk and the accessor's offset into the view add up: a view at
    // 96 and an accessor at 12 give 108. Either may be absent from the JSON and then counts as 0,
    // but the accessor must name a view.
    const auto& a = g.doc["accessors"][accessor];
    const auto& v = g.doc["bufferViews"][a["bufferView"].get<int>()];
    return v.value("byteOffset", 0) + a.value("byteOffset", 0);
}
// Gives an accessor index, not a byte offset; pass it to DataAt to reach the bytes.
int Attribute(const GlbParts& g, const char* name) {
    return g.doc["meshes"][0]["primitives"][0]["attributes"][name].get<int>();
}
int SamplerAccessor(const GlbParts& g, const char* which) {
    return g.doc["animations"][0]["samplers"][0][which].get<int>();
}
// Copied bytewise because `at` need not be aligned for a float. The caller keeps `at` + 4 within
// the chunk.
void PutFloat(GlbParts& g, std::size_t at, float f) {
    std::memcpy(g.bin.data() + at, &f, 4);
}

// The positions' accessor made sparse: `count` substitutions at `indices` (unsigned shorts).
void SparsePositions(GlbParts& g, int count, std::vector<std::uint16_t> indices) {
    // Both views are sized from `indices`, not from `count`, so a row can claim 4000 substitutions
    // while supplying one.
    const int iv =
        g.AddView(std::string(reinterpret_cast<const char*>(indices.data()), indices.size() * 2));
    // Twelve zero bytes per index: one three-float position each.
    const int vv = g.AddView(std::string(std::size_t(12) * indices.size(), '\0'));
    g.doc["accessors"][Attribute(g, "POSITION")]["sparse"] = {
        {"count", count},
        {"indices", {{"bufferView", iv}, {"componentType", 5123}}},
        {"values", {{"bufferView", vv}}}};
}
// The paint textured with an embedded image of these bytes.
void TexturedWith(GlbParts& g, const std::string& image) {
    // Links material 0 to texture 0 to image 0 to a new view. The extra braces make `images` and
    // `textures` arrays holding one object; with one pair fewer they would be plain objects.
    g.doc["images"] = {{{"bufferView", g.AddView(image)}, {"mimeType", "image/png"}}};
    g.doc["textures"] = {{{"source", 0}}};
    g.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
}
// A PNG signature and header claiming `side` x `side` pixels, and nothing else.
std::string PngHeader(std::uint32_t side) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the leading zero bytes, where a plain C string would end at once.
    // 0x0d is the 13 bytes of header data that follow: two 4-byte sides and the 5 bytes after
    // them.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // Width, then height, high byte first: 9000 is 0x2328 and goes out as 00 00 23 28.
    for (int k = 0; k < 2; ++k)
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(char((side >> s) & 0xff));
    b += std::string("\x08\x06\0\0\0", 5);
    b += std::string(4, '\0');  // the chunk's check sum
    return b;
}

// A row sets either `damage` or `raw`. The loop looks at `damage` first, so `raw` is called only
// when `damage` is null and must then be set.
struct Fault {
    const char* name;
    std::function<void(GlbParts&)> damage;  // edits the document and binary chunk, or
    // For faults in the container itself, made at fixed offsets: the version row turns byte 4, the
    // low byte of the little-endian version, into 3, and the chunk type row overwrites bytes 16 to
    // 19.
    std::function<std::string(std::string)> raw = nullptr;  // edits the packed bytes
    // A part of the expected message, found anywhere after the file name.
    const char* reason;
};

}  // namespace

TEST(GltfFaults, EveryStructuralFaultIsRefusedWithOneLineNamingIt) {
    const std::string good = vornet::fixtures::BarGlb();
    std::string error;
    // The undamaged file has to load first, or a refusal further down would prove nothing about
    // the damage.
    ASSERT_TRUE(ReadGlb(good, "bar.glb", error)) << error;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Fault faults[] = {
        {"mesh index out of range", [](GlbParts& g) { g.doc["nodes"][2]["mesh"] = 5; }, nullptr,
         "node 2 names a missing mesh or skin"},
        {"skin index out of range", [](GlbParts& g) { g.doc["nodes"][2]["skin"] = 3; }, nullptr,
         "node 2 names a missing mesh or skin"},
        {"material index out of range",
         [](GlbParts& g) { g.doc["meshes"][0]["primitives"][0]["material"] = 7; }, nullptr,
         "missing material 7"},
        {"accessor index out of range",
         [](GlbParts& g) { g.doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 99; },
         nullptr, "accessor"},
        {"scene node out of range",
         [](GlbParts& g) {
             g.doc["scenes"][0]["nodes"] = {0, 40};
         },
         nullptr, "scene 0 names a missing node 40"},
        {"accessor past its view",
         [](GlbParts& g) {
             // Only the count grows; the view and its bytes stay as they were, so the extra
             // element has nothing behind it.
             auto& a = g.doc["accessors"][Attribute(g, "POSITION")];
             a["count"] = a["count"].get<int>() + 1;
         },
         nullptr, "past the end of buffer view"},
        {"view past its buffer",
         [](GlbParts& g) {
             // Leaves 8 bytes between the view's start and the end of the chunk, while 48
             // positions of 12 bytes need 576.
             const int v = g.doc["accessors"][Attribute(g, "POSITION")]["bufferView"];
             g.doc["bufferViews"][v]["byteOffset"] = g.bin.size() - 8;
         },
         nullptr, "buffer"},
        {"count far beyond the file with no data",
         [](GlbParts& g) {
             // glTF allows an accessor without a view and reads it as zeros, so no view bounds the
             // count. Four million normals would take 48 MB from a few bytes of JSON.
             auto& a = g.doc["accessors"][Attribute(g, "NORMAL")];
             a.erase("bufferView");
             a["count"] = 4000000;
         },
         nullptr, "no data behind them"},
        {"key and value counts disagree",
         [](GlbParts& g) {
             auto& a = g.doc["accessors"][SamplerAccessor(g, "output")];
             a["count"] = a["count"].get<int>() - 1;
         },
         nullptr, "keys but"},
        {"joint index past its skin",
         [](GlbParts& g) { g.bin[DataAt(g, Attribute(g, "JOINTS_0"))] = 9; }, nullptr,
         "follows bone 9, past its skin's 2"},
        {"non-finite inverse bind matrix",
         [&](GlbParts& g) {
             PutFloat(g, DataAt(g, g.doc["skins"][0]["inverseBindMatrices"].get<int>()), nan);
         },
         nullptr, "not finite"},
        {"non-finite key",
         [&](GlbParts& g) { PutFloat(g, DataAt(g, SamplerAccessor(g, "output")) + 4, nan); },
         nullptr, "not finite"},
        {"non-finite key time",
         [&](GlbParts& g) {
             // Four bytes in is the second key's time, as key times are single floats.
             PutFloat(g, DataAt(g, SamplerAccessor(g, "input")) + 4,
                      std::numeric_limits<float>::infinity());
         },
         nullptr, "not finite"},
        {"cycle in the node tree", [](GlbParts& g) { g.doc["nodes"][1]["children"] = {0}; },
         nullptr, "cycle"},
        {"node with two parents", [](GlbParts& g) { g.doc["nodes"][2]["children"] = {1}; }, nullptr,
         "shared child 1"},
        {"sparse substitution past its accessor", [](GlbParts& g) { SparsePositions(g, 1, {999}); },
         nullptr, "out of order or past its 48"},
        {"sparse substitutions out of order",
         [](GlbParts& g) {
             // Both indices lie below 48, so their falling order is the only fault.
             SparsePositions(g, 2, {7, 3});
         },
         nullptr, "out of order"},
        {"more sparse substitutions than elements",
         [](GlbParts& g) { SparsePositions(g, 4000, {1}); }, nullptr, "replaces 4000 of its 48"},
        {"morph weights that do not match the targets",
         [](GlbParts& g) {
             // The normals stand in as position offsets: they are three-float vectors too, which
             // keeps the target itself well formed and leaves the weight count as the fault.
             g.doc["meshes"][0]["primitives"][0]["targets"] = {
                 {{"POSITION", Attribute(g, "NORMAL")}}};
             g.doc["meshes"][0]["weights"] = {0.5, 0.5};
         },
         nullptr, "1 morph targets but 2 weights"},
        {"an image that is not a picture", [](GlbParts& g) { TexturedWith(g, "not a png"); },
         nullptr, "cannot be decoded"},
        {"an image too large to decode", [](GlbParts& g) { TexturedWith(g, PngHeader(9000)); },
         nullptr, "9000x9000 pixels, larger than a texture may be"},
        {"an image file outside the model's folder",
         [](GlbParts& g) {
             // Called first for the links from material to image; the image entry is then replaced
             // by one with a path. The other way round, this call would overwrite the path.
             TexturedWith(g, "");
             g.doc["images"][0] = {{"uri", "../../secret.png"}};
         },
         nullptr, "image file '../../secret.png' is outside the model's folder"},
        {"wrong magic", nullptr, [](std::string b) { return b.replace(0, 4, "gLTF"); },
         "no 'glTF' magic"},
        {"wrong version", nullptr, [](std::string b) { return b.replace(4, 1, 1, '\3'); },
         "version 3, expected 2"},
        {"length longer than the file", nullptr,
         [](std::string b) { return b.substr(0, b.size() - 4); }, "truncated"},
        {"length shorter than the file", nullptr, [](std::string b) { return b + "junk"; },
         "wrong length"},
        {"truncated binary chunk", nullptr,
         [](std::string b) {
             // The total length at byte 8 is rewritten to match the shorter file. Otherwise the
             // whole-file length check would refuse it before the chunk's own length was compared.
             b.resize(b.size() - 16);
             const auto total = static_cast<std::uint32_t>(b.size());
             std::memcpy(b.data() + 8, &total, 4);
             return b;
         },
         "truncated chunk"},
        {"chunk of the wrong type", nullptr,
         [](std::string b) { return b.replace(16, 4, std::string("BIN\0", 4)); },
         "chunk 0 has type"},
    };
    // The checks in this loop don't stop the test, so one failing row doesn't hide the rest; the
    // row's name is printed with the failure.
    for (const Fault& f : faults) {
        std::string bytes = good;
        if (f.damage) {
            // Split afresh from the good bytes, so no damage carries over from the row before.
            GlbParts g = vornet::fixtures::SplitGlb(good);
            f.damage(g);
            bytes = g.Pack();
        } else {
            bytes = f.raw(good);
        }
        // Emptied so that the text checked below can only come from this read.
        error.clear();
        EXPECT_FALSE(ReadGlb(bytes, "bar.glb", error)) << f.name;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("model 'bar.glb': ", 0), 0u) << f.name << ": " << error;
        EXPECT_NE(error.find(f.reason), std::string::npos) << f.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << f.name << ": " << error;
    }
}
