// The generated character files as any glTF 2.0 reader sees them: valid, skinned within four
// weights, with the bones the game looks up by name and the parts placed as the game expects.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path Gen() {
    return eng::Resources::GeneratedRoot();
}

// A file that is absent or broken gives a discarded value, not an exception. EveryFileIsValidGltf
// asserts on this and prints the folder.
Json Looks() {
    std::ifstream f(Gen() / "Model/Looks.json");
    return Json::parse(f, nullptr, false);
}

// The model is meant for use only when ok is true. A file can load and still leave text in warn.
struct Loaded {
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
};

// Takes the name as Looks.json writes it, relative to the generated root and without the
// extension.
Loaded Load(const std::string& resource) {
    Loaded l;
    tinygltf::TinyGLTF reader;
    l.ok = reader.LoadBinaryFromFile(&l.model, &l.err, &l.warn,
                                     (Gen() / (resource + ".glb")).string());
    return l;
}

// Returns the index of the first node with this name, or -1 if there is none, so callers must
// check the result before they index with it.
int Node(const tinygltf::Model& m, const std::string& name) {
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].name == name) return int(i);
    return -1;
}

// Copies an accessor's elements into a vector of T. T must have exactly the layout stored in the
// file, because the bytes are copied without conversion: four unsigned shorts for JOINTS_0, three
// floats for POSITION.
template <class T>
std::vector<T> Read(const tinygltf::Model& m, int accessor) {
    const tinygltf::Accessor& a = m.accessors[std::size_t(accessor)];
    const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
    std::vector<T> out(a.count);
    // The elements must lie back to back in the first buffer, as no stride is applied. For 100
    // positions this copies 1200 bytes, starting at the sum of the two offsets.
    std::memcpy(out.data(), m.buffers[0].data.data() + v.byteOffset + a.byteOffset,
                a.count * sizeof(T));
    return out;
}

// Skin invariants every skinned primitive must keep: joints inside the skin, weights summing
// to one, one inverse bind matrix per joint.
void CheckSkins(const tinygltf::Model& m, const std::string& what) {
    // The fatal assertions in here leave only this function; the calling test goes on with its
    // next file.
    for (const tinygltf::Node& n : m.nodes) {
        // A negative index means the node has no mesh or no skin, so rigid parts are passed over.
        if (n.mesh < 0 || n.skin < 0) continue;
        const tinygltf::Skin& skin = m.skins[std::size_t(n.skin)];
        // Matrices and joints are paired by position, so a differing count would leave a joint
        // without its matrix.
        ASSERT_EQ(m.accessors[std::size_t(skin.inverseBindMatrices)].count, skin.joints.size())
            << what;
        for (const tinygltf::Primitive& p : m.meshes[std::size_t(n.mesh)].primitives) {
            ASSERT_TRUE(p.attributes.count("JOINTS_0") && p.attributes.count("WEIGHTS_0")) << what;
            EXPECT_FALSE(p.attributes.count("JOINTS_1")) << what << ": more than four weights";
            auto joints = Read<std::array<std::uint16_t, 4>>(m, p.attributes.at("JOINTS_0"));
            auto weights = Read<std::array<float, 4>>(m, p.attributes.at("WEIGHTS_0"));
            for (std::size_t i = 0; i < joints.size(); ++i) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) {
                    sum += weights[i][std::size_t(k)];
                    // A slot with zero weight has no influence, so its joint number is not
                    // checked. The others index the skin's joint list, not the model's nodes.
                    if (weights[i][std::size_t(k)] > 0) {
                        ASSERT_LT(joints[i][std::size_t(k)], skin.joints.size()) << what;
                    }
                }
                // Weights of 0.5, 0.3, 0.2 and 0 pass; the tolerance covers float rounding. The
                // first bad vertex ends the check, which avoids one message per vertex.
                ASSERT_NEAR(sum, 1.0f, 1e-4f) << what << " vertex " << i;
            }
        }
    }
}

// Gathers the model names from Looks.json, checks the list sizes, then loads each file and checks
// its skins.
TEST(GeneratedModels, EveryFileIsValidGltf) {
    const Json looks = Looks();
    ASSERT_FALSE(looks.is_discarded()) << "no Model/Looks.json under " << Gen();
    std::vector<std::string> files;
    for (auto& [kind, list] : looks["bodies"].items())
        for (const Json& b : list)
            files.push_back(b["model"]);
    // Hair is nested one level deeper than bodies: first the group, then the list name, then the
    // files.
    for (auto& [g, lists] : looks["hair"].items())
        for (auto& [l, list] : lists.items())
            for (const Json& h : list)
                files.push_back(h);
    // An accessory's place in the list is its number, so a number without a model holds null to
    // keep the later ones from shifting.
    for (const Json& a : looks["accessories"])
        if (!a.is_null()) files.push_back(a);
    // The loops above do not collect the animation files, so they are added by hand.
    files.push_back("Anim/Humanoid");
    files.push_back("Anim/Cat");
    // These sizes are exact: adding or removing a model means changing the number here too.
    EXPECT_EQ(looks["bodies"]["Female"].size(), 19u);
    EXPECT_EQ(looks["bodies"]["Male"].size(), 9u);
    EXPECT_EQ(looks["hair"]["Female"]["HairList"].size(), 40u);
    EXPECT_EQ(looks["hair"]["Male"]["NoBoneHairList"].size(), 8u);
    EXPECT_EQ(looks["hairColors"].size(), 15u);
    EXPECT_EQ(looks["faces"].size(), 14u);
    // Fatal, because the loop below indexes the list up to 21.
    ASSERT_EQ(looks["accessories"].size(), 28u);
    for (int none : {0, 8, 21})
        EXPECT_TRUE(looks["accessories"][std::size_t(none)].is_null());
    for (const std::string& f : files) {
        Loaded l = Load(f);
        ASSERT_TRUE(l.ok) << f << ": " << l.err;
        // A warning fails the test even though the file has loaded.
        EXPECT_TRUE(l.warn.empty()) << f << ": " << l.warn;
        CheckSkins(l.model, f);
    }
}

TEST(GeneratedModels, BodiesCarryTheSharedRigAndTheFaceAsMaterialOne) {
    const Json looks = Looks();
    for (const char* kind : {"Female", "Male", "Sensei", "Police", "Npc", "ClubLeader"})
        for (const Json& b : looks["bodies"][kind]) {
            const std::string f = b["model"];
            Loaded l = Load(f);
            ASSERT_TRUE(l.ok) << f;
            const tinygltf::Model& m = l.model;
            for (const char* bone :
                 {"Hips", "Spine", "Chest", "Neck", "Head", "LeftHand", "RightHand", "LeftFoot",
                  "RightFoot", "RightFingers", "TransHead", "TransBody", "TransHip"})
                EXPECT_GE(Node(m, bone), 0) << f << " lacks " << bone;
            // Fatal, as the joint counts below are read from skin 0.
            ASSERT_EQ(m.skins.size(), 1u);
            EXPECT_GE(m.skins[0].joints.size(), 28u);
            EXPECT_LE(m.skins[0].joints.size(), 34u);
            // The mesh is reached through the node called Body, so its place among the meshes does
            // not matter.
            const int body = Node(m, "Body");
            ASSERT_GE(body, 0);
            const auto& prims = m.meshes[std::size_t(m.nodes[std::size_t(body)].mesh)].primitives;
            // Skin, face, and every flat colour of the clothes in one palette: three draws.
            ASSERT_EQ(prims.size(), 3u) << f;
            // An index of -1 would mean that the material has no texture, and the clothes would
            // lose their palette.
            EXPECT_GE(m.materials[std::size_t(prims[2].material)]
                          .pbrMetallicRoughness.baseColorTexture.index,
                      0)
                << f;
            // The order of the primitives is fixed: skin is 0, the face 1 and the clothes 2. Code
            // that picks the face by its number depends on this.
            const tinygltf::Material& face = m.materials[std::size_t(prims[1].material)];
            EXPECT_EQ(face.name, "Face") << f;
            EXPECT_GE(face.pbrMetallicRoughness.baseColorTexture.index, 0) << f;
            EXPECT_FALSE(face.extras.Has("outline")) << f << ": the face never gets an outline";
            EXPECT_TRUE(m.materials[std::size_t(prims[0].material)].extras.Has("outline")) << f;
            // A head of about a sixth of the height: the highest vertex against the neck.
            const auto& top = m.accessors[std::size_t(prims[1].attributes.at("POSITION"))];
            // Takes the highest y of all three primitives from the bounds stored with the
            // accessors, without reading any vertices.
            double maxY = 0;
            for (const auto& p : prims)
                maxY = std::max(maxY,
                                m.accessors[std::size_t(p.attributes.at("POSITION"))].maxValues[1]);
            // Every body must end between 1.57 and 1.67, whatever its kind.
            EXPECT_NEAR(maxY, 1.62, 0.05) << f;
            EXPECT_GT(top.maxValues[1], 1.45) << f << ": the face sits on the head";
        }
}

TEST(GeneratedModels, HairVariantsArePlacedAlikeAndOnlyOneHasSpringBones) {
    const Json looks = Looks();
    for (const char* g : {"Female", "Male"}) {
        const Json& lists = looks["hair"][g];
        // The two lists run in parallel: the same index must give the same style, once with bones
        // and once without.
        for (std::size_t i = 0; i < lists["HairList"].size(); ++i) {
            Loaded a = Load(lists["HairList"][i]), b = Load(lists["NoBoneHairList"][i]);
            ASSERT_TRUE(a.ok && b.ok);
            // The placement is read from the first root node of the first scene in each file.
            const tinygltf::Node& ra = a.model.nodes[std::size_t(a.model.scenes[0].nodes[0])];
            const tinygltf::Node& rb = b.model.nodes[std::size_t(b.model.scenes[0].nodes[0])];
            // Compared exactly, so both files must carry the same numbers. A difference would make
            // the hair jump when one variant replaces the other.
            EXPECT_EQ(ra.translation, rb.translation) << lists["HairList"][i];
            EXPECT_EQ(ra.rotation, rb.rotation);
            EXPECT_TRUE(b.model.skins.empty()) << "bone-less hair has no skin";
            // Spring bones and a skin must come together: a skin with nothing that swings fails,
            // and so does a spring bone without a skin.
            bool spring = false;
            for (const auto& n : a.model.nodes)
                spring |= n.extras.Has("springBone");
            // Short styles have nothing that swings; every long one does.
            EXPECT_EQ(spring, !a.model.skins.empty()) << lists["HairList"][i];
        }
    }
    // At least the long styles really swing.
    Loaded longHair = Load(looks["hair"]["Female"]["HairList"][4]);
    // The comparison in the loop would also hold if no style had either, so one style is required
    // to have a skin.
    EXPECT_FALSE(longHair.model.skins.empty());
}

// Walks a run of neighbouring accessories, so that cloth data on the wrong item shows up as well
// as cloth data that is absent.
TEST(GeneratedModels, ClothItemsCarryClothAndColliders) {
    for (int no : {22, 23, 24, 25, 26, 27}) {
        char res[32];
        std::snprintf(res, sizeof res, "Acc/Acc_%02d", no);
        Loaded l = Load(res);
        ASSERT_TRUE(l.ok) << res;
        int cloth = 0, spheres = 0, capsules = 0;
        for (const auto& n : l.model.nodes) {
            // Has gives true or false, which adds one or zero to the count.
            cloth += n.extras.Has("cloth");
            if (n.extras.Has("collider")) {
                const std::string shape = n.extras.Get("collider").Get("shape").Get<std::string>();
                spheres += shape == "sphere";
                capsules += shape == "capsule";
            }
        }
        // Only 24 and 27 must have cloth and both collider shapes. The other four must have no
        // cloth and may have one shape, but not both.
        const bool clothItem = no == 24 || no == 27;
        EXPECT_EQ(cloth > 0, clothItem) << res;
        EXPECT_EQ(spheres > 0 && capsules > 0, clothItem) << res;
    }
}

// The flat faces share their corners (the crowd's vertex count is what a software renderer pays
// for), yet every triangle keeps its own face direction: welding across a crease would smooth
// the toon look.
TEST(GeneratedModels, FlatFacesShareCornersAndKeepTheirFaceNormals) {
    const Json looks = Looks();
    const std::vector<std::string> files = {
        looks["bodies"]["Female"][0]["model"], looks["bodies"]["Male"][0]["model"],
        looks["hair"]["Female"]["HairList"][0], looks["hair"]["Male"]["NoBoneHairList"][3],
        "Acc/Acc_05"};
    for (const std::string& f : files) {
        Loaded l = Load(f);
        ASSERT_TRUE(l.ok) << f;
        // Vertices are the stored points, corners the uses of them by triangles, and creased the
        // corners whose normal leaves the plane of their triangle.
        std::size_t vertices = 0, corners = 0, creased = 0;
        for (const tinygltf::Mesh& mesh : l.model.meshes)
            for (const tinygltf::Primitive& p : mesh.primitives) {
                const auto pos = Read<glm::vec3>(l.model, p.attributes.at("POSITION"));
                const auto nrm = Read<glm::vec3>(l.model, p.attributes.at("NORMAL"));
                // Indices must be stored with 32 bits, since Read does not widen smaller ones.
                const auto idx = Read<std::uint32_t>(l.model, p.indices);
                // A box with four vertices per side has 24 for its 36 corners, a ratio of 0.67
                // that passes the limit of 0.75 below. With nothing shared the ratio would be 1.
                vertices += pos.size();
                corners += idx.size();
                for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                    const glm::vec3 a = pos[idx[t]], b = pos[idx[t + 1]], c = pos[idx[t + 2]];
                    // The order of the corners gives the direction: (0,0,0), (1,0,0), (0,1,0) face
                    // along +z. Reversed corners would turn the result around and count as
                    // creased.
                    const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
                    // A dot product of 0.999 allows about 2.6 degrees, enough for rounding but far
                    // less than the edge of a box.
                    for (std::size_t k = 0; k < 3; ++k)
                        creased += glm::dot(nrm[idx[t + k]], face) < 0.999f;
                }
            }
        EXPECT_EQ(creased, 0u) << f << ": corners shared across a crease";
        ASSERT_GT(corners, 0u) << f;
        // Box sides, tube quads and cap fans: well under one vertex per triangle corner.
        EXPECT_LT(double(vertices), 0.75 * double(corners)) << f;
    }
}

}  // namespace
