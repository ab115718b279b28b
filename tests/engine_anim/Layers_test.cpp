#include <cmath>

#include "engine/anim/Clip.h"
#include "engine/anim/Jobs.h"
#include "tests/engine_anim/AnimFixture.h"

using namespace eng;
using namespace eng::anim;

namespace {

// The humanoid walking on the base layer (which names a mask of its own: a base layer's mask is
// not applied) with Run, or a cross-fade between Run and Wave, over the right arm only.
std::string LayeredController(bool baseMask, float upperWeight) {
    return std::string(R"({"layers": [
      {"name": "Base", "defaultState": "Walk", )") +
           (baseMask ? R"("mask": ["LeftShoulder"], )" : "") + R"(
       "states": [{"name": "Walk", "clip": "Walk"}]},
      {"name": "Arm", "weight": )" +
           std::to_string(upperWeight) + R"(, "mask": ["RightShoulder"], "defaultState": "Run",
       "states": [{"name": "Run", "clip": "Run"}, {"name": "Wave", "clip": "Wave"}]}]})";
}

std::vector<JointPose> Sample(const ModelAsset& m, const char* clip, float normalizedTime) {
    auto c = m.FindClip(clip);
    EXPECT_TRUE(c) << clip;
    std::vector<JointPose> out(m.skeleton.jointCount());
    const auto binding = BindClip(*c, m.skeleton);
    const float t = float(normalizedTime - std::floor(normalizedTime)) * c->duration();
    EXPECT_TRUE((SamplingJob{c.get(), binding, m.skeleton.restPose(), t, out}.Run()));
    return out;
}

void ExpectPose(const Transform& t, const JointPose& p, const std::string& what) {
    EXPECT_NEAR(glm::distance(t.localPosition(), p.translation), 0.0f, 1e-4f) << what;
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), glm::normalize(p.rotation))), 1.0f, 1e-5f)
        << what;
}

}  // namespace

struct LayerFixture : AnimFixture {
    ModelAssetPtr humanoid;
    std::vector<float> armMask;  // 1 for the joints under RightShoulder
    void SetUp() override {
        AnimFixture::SetUp();
        humanoid = AnimationSystem::Of(engine).models().LoadFromBytes(
            "test/Humanoid", vornet::fixtures::HumanoidGlb());
        ASSERT_TRUE(humanoid);
        armMask.assign(humanoid->skeleton.jointCount(), 0.0f);
        humanoid->skeleton.MarkSubtree(humanoid->skeleton.Find("RightShoulder"), armMask, 1.0f);
    }
    Animator* Make(const std::string& json, const std::string& name) {
        std::string error;
        auto controller = ParseController(std::string_view(json), "test", error);
        EXPECT_TRUE(controller) << error;
        GameObject* root = Instantiate(scene(), *humanoid, name);
        auto* a = root->AddComponent<Animator>();
        a->cullingMode = CullingMode::AlwaysAnimate;
        a->Setup(humanoid, controller);
        return a;
    }
};

// Every joint the upper layer's mask leaves out shows the base layer, and every joint inside it
// the layer's mix by its weight.
TEST_F(LayerFixture, AMaskedLayerMixesOnlyInsideItsMask) {
    struct Case {
        bool baseMask;
        float weight;
    } cases[] = {{false, 1.0f}, {false, 0.6f}, {true, 0.6f}};
    const Skeleton& s = humanoid->skeleton;
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Layered" + std::to_string(n++);
        Animator* a = Make(LayeredController(c.baseMask, c.weight), name);
        Run(0.35f, 0.05f);
        const auto walk = Sample(*humanoid, "Walk", a->NormalizedTime(0));
        const auto run = Sample(*humanoid, "Run", a->NormalizedTime(1));
        for (int j = 0; j < s.jointCount(); ++j) {
            const JointPose want = armMask[j] > 0.0f ? Lerp(walk[j], run[j], c.weight) : walk[j];
            const GameObject* bone = a->gameObject().FindDeep(s.names()[j]);
            ASSERT_TRUE(bone);
            ExpectPose(bone->transform(), want,
                       s.names()[j] + (c.baseMask ? " (base masked)" : "") + " weight " +
                           std::to_string(c.weight));
        }
    }
}

// A cross-fade on the upper layer, interrupted so that it fades on from its frozen mix, still
// leaves every joint outside the mask to the base layer.
TEST_F(LayerFixture, AnInterruptedFadeOnAMaskedLayerStaysInsideItsMask) {
    Animator* a = Make(LayeredController(false, 1.0f), "Fading");
    Run(0.2f, 0.05f);
    a->CrossFade("Wave", 0.5f, 1);
    Run(0.2f, 0.05f);
    a->CrossFade("Run", 0.5f, 1);
    Run(0.1f, 0.05f);
    ASSERT_TRUE(a->IsInTransition(1));
    const Skeleton& s = humanoid->skeleton;
    const auto walk = Sample(*humanoid, "Walk", a->NormalizedTime(0));
    const GameObject* arm = a->gameObject().FindDeep("RightUpperArm");
    EXPECT_LT(std::abs(glm::dot(arm->transform().localRotation(),
                                glm::normalize(walk[s.Find("RightUpperArm")].rotation))),
              0.99f)
        << "the raised arm of the wave shows inside the mask";
    for (int j = 0; j < s.jointCount(); ++j)
        if (armMask[j] == 0.0f)
            ExpectPose(a->gameObject().FindDeep(s.names()[j])->transform(), walk[j], s.names()[j]);
}
