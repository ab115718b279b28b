#include <cmath>
#include <cstring>

#include "engine/anim/Clip.h"
#include "engine/anim/Jobs.h"
#include "engine/anim/ModelCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine_anim/AnimFixture.h"

using namespace eng;
using namespace eng::anim;
using animtest::AngleDegrees;

namespace {

// The whole skeleton is sampled and one joint picked out. Both names must exist in the model,
// since Find gives a negative index for a joint it lacks.
JointPose SampleJoint(const ModelAsset& m, const char* clip, const char* joint, float t) {
    auto c = m.FindClip(clip);
    EXPECT_TRUE(c) << clip;
    std::vector<JointPose> out(m.skeleton.jointCount());
    const auto binding = BindClip(*c, m.skeleton);
    SamplingJob job{c.get(), binding, m.skeleton.restPose(), t, out};
    EXPECT_TRUE(job.Run());
    return out[m.skeleton.Find(joint)];
}

}  // namespace

TEST_F(AnimFixture, ArmReadsBackItsNodesClipsAndEvents) {
    const Skeleton& s = arm->skeleton;
    ASSERT_EQ(s.jointCount(), 3);
    EXPECT_EQ(s.names()[0], "UpperArm");
    EXPECT_EQ(s.parents()[2], 1);
    // The mirror into glTF space and back leaves +X where it was.
    EXPECT_NEAR(s.restPose()[s.Find("LowerArm")].translation.x, 1.0f, 1e-6);
    auto raise = arm->FindClip("Raise");
    ASSERT_TRUE(raise);
    EXPECT_FLOAT_EQ(raise->duration(), 2.0f);
    ASSERT_EQ(raise->events().size(), 1u);
    EXPECT_EQ(raise->events()[0].function, "Hit");
    // std::get throws if the argument holds another type, so these two lines check that text stays
    // text and 7 stays an int.
    EXPECT_EQ(std::get<std::string>(raise->events()[0].argument), "strong");
    EXPECT_EQ(std::get<int>(arm->FindClip("Rest")->events()[0].argument), 7);
    // Node extras come along for the game, by joint.
    const auto* grip = arm->NodeExtras("Hand");
    ASSERT_TRUE(grip);
    EXPECT_DOUBLE_EQ((*grip)["grip"]["radius"].get<double>(), 0.04);
    EXPECT_FALSE(arm->NodeExtras("UpperArm"));
}

TEST_F(AnimFixture, SamplingAtAndBetweenKeysWithStepAndSlerp) {
    struct Case {
        float time, degrees, stepY;
    } cases[] = {{0.0f, 0, 0},        {0.5f, 22.5f, 0}, {1.0f, 45, 0.5f}, {0.999f, 44.955f, 0},
                 {1.5f, 67.5f, 0.5f}, {2.0f, 90, 0.5f}, {5.0f, 90, 0.5f}, {-1.0f, 0, 0}};
    // The turn runs at 45 degrees a second, so 0.999 s gives 44.955, while the stepped height
    // holds 0 until the key at 1 s. Times outside the clip, 5 and -1, take the last and first key.
    for (const Case& c : cases) {
        const JointPose upper = SampleJoint(*arm, "Raise", "UpperArm", c.time);
        EXPECT_NEAR(AngleDegrees(upper.rotation), c.degrees, 0.01) << "t=" << c.time;
        // The turn is about +Z, through the mirror into the file and back.
        if (c.degrees > 0) {
            EXPECT_GT(upper.rotation.z, 0.0f) << "t=" << c.time;
        }
        const JointPose lower = SampleJoint(*arm, "Raise", "LowerArm", c.time);
        EXPECT_FLOAT_EQ(lower.translation.y, c.stepY) << "t=" << c.time;
    }
    // Joints without a track keep the rest pose.
    EXPECT_FLOAT_EQ(SampleJoint(*arm, "Raise", "Hand", 1.0f).translation.x, 1.0f);
}

TEST(Sampling, RotationsFollowTheArcAtConstantSpeed) {
    // A quarter of the way through a 170 degree turn is 42.5 degrees along the arc; a straight
    // blend of the quaternions would give about 30.
    RawClip raw{"Turn", 0.0f, {}, {}};
    RawTrack t;
    t.joint = "J";
    const glm::quat end = glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0));
    t.times = {0.0f, 1.0f};
    // Track values are stored x, y, z, w, so the first key is the identity.
    t.values = {{0, 0, 0, 1}, {end.x, end.y, end.z, end.w}};
    raw.tracks.push_back(t);
    Clip clip;
    std::string error;
    ASSERT_TRUE(BuildClip(raw, clip, error)) << error;
    RawSkeleton rs;
    rs.joints.push_back({"J", -1, {}});
    Skeleton sk;
    ASSERT_TRUE(BuildSkeleton(rs, sk, error));
    std::vector<JointPose> out(1);
    const auto binding = BindClip(clip, sk);
    // At the midpoint a straight blend agrees with the arc by symmetry; 0.25 and 0.75 are the
    // times that tell them apart.
    for (float f : {0.25f, 0.5f, 0.75f}) {
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // argument.
        ASSERT_TRUE((SamplingJob{&clip, binding, sk.restPose(), f, out}.Run()));
        EXPECT_NEAR(AngleDegrees(out[0].rotation), 170.0f * f, 0.05) << f;
    }
}

TEST_F(AnimFixture, InstancesAreSceneObjectsSharingTheAsset) {
    ModelCache& cache = AnimationSystem::Of(engine).models();
    const std::string glb = vornet::fixtures::HumanoidGlb();
    auto a = cache.LoadFromBytes("test/Humanoid", glb);
    ASSERT_TRUE(a);
    EXPECT_EQ(cache.LoadFromBytes("test/Humanoid", glb), a) << "each file is built once";
    GameObject* one = Instantiate(scene(), *a, "One");
    GameObject* two = Instantiate(scene(), *a, "Two");
    GameObject* hand = one->FindDeep("RightHand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->transform().parent()->gameObject().name(), "RightLowerArm");
    // A prop parented to the hand follows the bone.
    GameObject* cup = scene().CreateGameObject("Cup", &hand->transform());
    cup->transform().SetLocalPosition({0, -0.1f, 0});
    // The instance moves only after the cup is attached, so the checks below need the move to
    // reach the hand and its child.
    one->transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(cup->transform().position().x, hand->transform().position().x, 1e-5);
    EXPECT_NEAR(hand->transform().position().x, 5.0f + 0.08f + 0.12f, 1e-4);
    auto* r1 = one->FindDeep("HumanoidBody")->GetComponent<SkinnedMeshRenderer>();
    auto* r2 = two->FindDeep("HumanoidBody")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->mesh, r2->mesh);
    EXPECT_EQ(r1->inverseBind, r2->inverseBind);
    EXPECT_EQ(r1->bones.size(), 29u);
    // In the bind pose every palette matrix is the instance's own placement.
    std::vector<glm::mat4> palette(r1->bones.size());
    ASSERT_TRUE(r1->BuildPalette(palette));
    // At rest a bone's world matrix times its inverse bind cancels to the instance's placement, so
    // column 3 holds x = 5 for all 29 bones.
    for (const glm::mat4& m : palette)
        EXPECT_NEAR(m[3].x, 5.0f, 1e-4);
    glm::vec3 centre;
    float radius = 0;
    ASSERT_TRUE(r1->WorldBounds(centre, radius));
    EXPECT_NEAR(centre.x, 5.0f, 0.01);
    EXPECT_GT(radius, 0.8f);
}

namespace {

// Three joints with tracks of 20 uneven keys, 7 keys and a single key, so that a search from
// the last frame's key has long and short tracks to go wrong in.
struct CursorRig {
    Clip clip;
    Skeleton skeleton;
    CursorRig() {
        RawClip raw{"Uneven", 0.0f, {}, {}};
        RawTrack turn;
        turn.joint = "A";
        for (int k = 0; k < 20; ++k) {
            turn.times.push_back(0.1f * k + 0.003f * float(k * k));
            const glm::quat q = glm::angleAxis(0.3f * float(k % 5), glm::vec3(0, 1, 0));
            turn.values.push_back({q.x, q.y, q.z, q.w});
        }
        RawTrack slide;
        slide.joint = "B";
        slide.path = TrackPath::Translation;
        slide.times = {0.0f, 0.2f, 0.25f, 0.9f, 1.4f, 2.0f, 2.5f};
        for (std::size_t k = 0; k < slide.times.size(); ++k)
            slide.values.push_back({float(k), float(k % 2), 0, 0});
        RawTrack grow;
        grow.joint = "C";
        grow.path = TrackPath::Scale;
        grow.times = {0.7f};
        grow.values = {{2, 2, 2, 0}};
        raw.tracks = {turn, slide, grow};
        std::string error;
        EXPECT_TRUE(BuildClip(raw, clip, error)) << error;
        RawSkeleton rs;
        rs.joints = {{"A", -1, {}}, {"B", 0, {}}, {"C", 1, {}}};
        EXPECT_TRUE(BuildSkeleton(rs, skeleton, error)) << error;
    }
};

bool SamePose(const JointPose& a, const JointPose& b) {
    return a.translation == b.translation && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace

// Cursors only save searching: whatever way the time moves, and from whatever cursors, every
// frame's pose is the one sampled without them.
TEST(Sampling, KeyCursorsGiveThePoseOfAPlainSearch) {
    CursorRig rig;
    const float d = rig.clip.duration();
    ASSERT_GT(d, 2.5f);
    std::vector<float> forward;
    for (float t = 0.0f; t <= d + 0.1f; t += 1.0f / 60.0f)
        forward.push_back(t);
    std::vector<float> onKeys;
    for (int k = 0; k < 20; ++k)
        onKeys.push_back(0.1f * k + 0.003f * float(k * k));
    std::vector<float> keysBackwards(onKeys.rbegin(), onKeys.rend());
    struct Case {
        const char* name;
        std::vector<float> times;
        std::uint32_t startCursor;
    } cases[] = {
        {"played forward", forward, 0},
        {"looping", {0.9f * d, 0.99f * d, 0.02f * d, 0.1f * d, 0.95f * d, 0.0f, 0.01f}, 0},
        {"jumping back", {0.8f * d, 0.3f * d, 0.31f * d, 0.05f, 0.06f}, 0},
        {"long jumps forward", {0.01f, 0.95f * d, 0.96f * d, 0.2f, 0.7f * d, d}, 0},
        {"past both ends", {-1.0f, 2.0f * d, 0.0f, d, d, -0.5f, 0.5f}, 0},
        {"exactly on keys", onKeys, 0},
        {"on keys backwards", keysBackwards, 0},
        {"from cursors past every track's end", {0.0f, 0.4f, 0.41f, d}, 1000},
    };
    const auto binding = BindClip(rig.clip, rig.skeleton);
    for (const Case& c : cases) {
        std::vector<std::uint32_t> cursors(rig.clip.tracks().size(), c.startCursor);
        std::vector<JointPose> plain(3), stepped(3);
        for (float t : c.times) {
            ASSERT_TRUE((SamplingJob{&rig.clip, binding, rig.skeleton.restPose(), t, plain}.Run()));
            ASSERT_TRUE(
                (SamplingJob{&rig.clip, binding, rig.skeleton.restPose(), t, stepped, cursors}
                     .Run()));
            for (int j = 0; j < 3; ++j)
                EXPECT_TRUE(SamePose(plain[j], stepped[j]))
                    << c.name << ": joint " << j << " at t=" << t;
        }
    }
    // Cursors for another clip are refused rather than read past their end.
    std::vector<std::uint32_t> tooFew(1, 0);
    std::vector<JointPose> out(3);
    EXPECT_FALSE(
        (SamplingJob{&rig.clip, binding, rig.skeleton.restPose(), 0.5f, out, tooFew}.Validate()));
}

// The arc measured when a clip is built gives every rotation glm::slerp gives, to the bit:
// turns short and long, both hemispheres, keys so close that they are mixed straight.
TEST(Sampling, ArcsMeasuredOnceSlerpExactlyAsGlm) {
    std::vector<glm::quat> keys = {glm::quat(1, 0, 0, 0), -glm::quat(1, 0, 0, 0)};
    for (float deg : {1e-4f, 0.01f, 0.5f, 30.0f, 90.0f, 179.0f, 181.0f, 270.0f, 359.9f})
        for (glm::vec3 axis : {glm::vec3(0, 1, 0), glm::normalize(glm::vec3(1, -2, 0.5f))})
            keys.push_back(glm::angleAxis(glm::radians(deg), axis));
    for (const glm::quat& x : keys)
        for (const glm::quat& y : keys) {
            const Clip::Arc arc = ArcBetween(x, y);
            for (float a : {1e-6f, 0.1f, 1.0f / 3.0f, 0.5f, 0.77f, 0.999f, 1.0f}) {
                const glm::quat want = glm::slerp(x, y, a), got = SlerpOnArc(x, y, arc, a);
                EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0)
                    << "from " << x.w << "," << x.x << "," << x.y << "," << x.z << " to " << y.w
                    << "," << y.x << "," << y.y << "," << y.z << " at " << a;
            }
        }
}
