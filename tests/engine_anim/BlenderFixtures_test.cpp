// Files exported by Blender's own glTF exporter (tools/blender/make_rig_fixtures.py): they
// load as .glb and as .gltf with their buffer and texture beside them, report their clips, and
// animate as Blender posed them; the same figure with other bone names, read through its bone
// map, is driven by clips that name the game's bones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/anim/BoneMap.h"
#include "engine/anim/GltfReader.h"
#include "engine/anim/Jobs.h"
#include "engine/anim/ModelFile.h"
#include "engine/anim/ModelReport.h"

using namespace eng;
using namespace eng::anim;
using Json = nlohmann::ordered_json;

namespace {

const std::string kDir = std::string(VORNET_TEST_DATA) + "/fixtures/blender/";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ModelAssetPtr Load(const char* name) {
    std::string error;
    ModelAssetPtr m = ReadModelFile(kDir + name, error);
    EXPECT_TRUE(m) << error;
    return m;
}

// Where `joint` stands in model space when `clip` plays on `model` at `time`.
glm::vec3 JointAt(const ModelAsset& model, const Clip& clip, const std::string& joint, float time) {
    const Skeleton& sk = model.skeleton;
    const std::vector<std::int16_t> binding = BindClip(clip, sk);
    std::vector<JointPose> locals(sk.jointCount());
    std::vector<glm::mat4> models(sk.jointCount());
    EXPECT_TRUE((SamplingJob{&clip, binding, sk.restPose(), time, locals}.Run()));
    EXPECT_TRUE((LocalToModelJob{sk.parents(), locals, models}.Run()));
    const int j = sk.Find(joint);
    EXPECT_GE(j, 0) << joint;
    return j >= 0 ? glm::vec3(models[j][3]) : glm::vec3(NAN);
}

// Every bone position the exporting script measured, checked on `model` playing `clips`.
void ExpectPosesAsBlenderSetThem(const ModelAsset& model, const ModelAsset& clips) {
    const Json expected = Json::parse(Slurp(kDir + "Figure.expected.json"));
    int rows = 0;
    for (const auto& [clipName, list] : expected["clips"].items()) {
        const auto clip = clips.FindClip(clipName);
        ASSERT_TRUE(clip) << clipName;
        for (const Json& row : list) {
            const Json& p = row["position"];
            // glTF +X is the engine's -X.
            const glm::vec3 want(-p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
            const glm::vec3 got =
                JointAt(model, *clip, row["bone"].get<std::string>(), row["time"].get<float>());
            EXPECT_LT(glm::length(got - want), 2e-3f)
                << clipName << " " << row["bone"] << " at " << row["time"] << " s: (" << got.x
                << ", " << got.y << ", " << got.z << ")";
            ++rows;
        }
    }
    EXPECT_EQ(rows, 8);
}

}  // namespace

TEST(BlenderFixtures, BothExportsLoadReportAndAnimateAsBlenderPosedThem) {
    for (const char* name : {"Figure.glb", "Figure.gltf"}) {
        SCOPED_TRACE(name);
        const ModelAssetPtr m = Load(name);
        ASSERT_TRUE(m);
        const Json report = ModelReport(*m);
        EXPECT_EQ(report["triangles"], 96);
        EXPECT_EQ(report["skins"][0]["joints"], 8);
        ASSERT_EQ(report["clips"].size(), 2u);
        for (const Json& c : report["clips"]) {
            EXPECT_NEAR(c["duration"].get<float>(), 2.0f, 1e-3f);
            EXPECT_GT(c["channels"].get<int>(), 0);
        }
        EXPECT_TRUE(report["warnings"].empty()) << report["warnings"];
        // The texture Blender wrote (an 8x8 check, drawn with square pixels).
        ASSERT_EQ(m->textures.size(), 1u);
        EXPECT_EQ(m->textures[0]->width(), 8);
        EXPECT_TRUE(m->textures[0]->sampling().nearest);
        ExpectPosesAsBlenderSetThem(*m, *m);
    }
}

TEST(BlenderFixtures, TheBoneMapLetsTheGamesClipsDriveARenamedRig) {
    // Read as it is, the renamed rig has none of the game's bones.
    std::string error;
    const ModelAssetPtr raw = ReadModel(Slurp(kDir + "Renamed.glb"), "Renamed.glb", nullptr, error);
    ASSERT_TRUE(raw) << error;
    EXPECT_LT(raw->skeleton.Find("RightUpperArm"), 0);
    // Through its map (found beside it), the clips of the figure with the game's names play on
    // it, and its own clips follow the new names.
    const ModelAssetPtr renamed = Load("Renamed.glb");
    const ModelAssetPtr figure = Load("Figure.glb");
    ASSERT_TRUE(renamed && figure);
    EXPECT_GE(renamed->skeleton.Find("RightUpperArm"), 0);
    ExpectPosesAsBlenderSetThem(*renamed, *figure);
    ExpectPosesAsBlenderSetThem(*renamed, *renamed);
}

TEST(BlenderFixtures, ABoneMapThatCannotApplyIsRefusedByName) {
    const struct {
        const char* json;
        const char* reason;
    } rows[] = {
        {R"({"bones": {"J_Bip_C_Head": "Head", "J_Bip_C_Neck": "Head"}})", "both named 'Head'"},
        {R"({"bones": {"J_Bip_C_Head": 3}})", "must map to a name"},
        {R"(["Head"])", "an object"},
        // The new name is one that a node the map leaves alone already has.
        {R"({"bones": {"J_Bip_C_Head": "J_Bip_C_Neck"}})", "already called"},
    };
    std::string error;
    const ModelAssetPtr raw = ReadModel(Slurp(kDir + "Renamed.glb"), "Renamed.glb", nullptr, error);
    ASSERT_TRUE(raw) << error;
    for (const auto& r : rows) {
        BoneMap map;
        error.clear();
        const bool parsed = ParseBoneMap(r.json, map, error);
        if (parsed) {
            EXPECT_FALSE(ApplyBoneMap(*raw, map, error)) << r.json;
        }
        EXPECT_NE(error.find(r.reason), std::string::npos) << r.json << ": " << error;
    }
    // A name the model lacks is only a warning.
    BoneMap map;
    ASSERT_TRUE(ParseBoneMap(R"({"bones": {"Tail": "Tail0"}})", map, error));
    const ModelAssetPtr m = ApplyBoneMap(*raw, map, error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->warnings.size(), 1u);
    EXPECT_NE(m->warnings[0].find("'Tail'"), std::string::npos);
}
