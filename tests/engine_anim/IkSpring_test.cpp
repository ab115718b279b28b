/*
 * Checks three ways of bending bones after or without animation: two-bone IK, aiming a joint, and
 * spring chains. The IK and spring tests change settings or move objects, tick the engine, and
 * then read world transforms, so a tick must come between a change and its check. The aim test
 * needs no engine: it runs the job directly on a one-joint pose and reads the local rotation it
 * writes.
 */
#include "engine/anim/Jobs.h"
#include "engine/anim/SpringBone.h"
#include "tests/engine_anim/AnimFixture.h"

using namespace eng;
using namespace eng::anim;
using animtest::kArmController;

TEST_F(AnimFixture, TwoBoneIkReachesTheTargetAndLetsGoAtWeightZero) {
    Animator* a = MakeAnimated(kArmController);
    // Targets are world positions. With the model moved to x = 10, a mix-up of world and model
    // space would put the hand about 10 units off.
    a->gameObject().transform().SetPosition({10, 0, 0});
    a->SetIkChain(IkGoal::RightHand, {"UpperArm", "LowerArm", "Hand", {0, 1, 0}});
    GameObject* target = scene().CreateGameObject("Target");
    a->SetIkTarget(IkGoal::RightHand, target);
    a->SetIkPositionWeight(IkGoal::RightHand, 1.0f);
    GameObject* hand = a->gameObject().FindDeep("Hand");
    GameObject* elbow = a->gameObject().FindDeep("LowerArm");
    // The arm starts at (10, 0, 0) and reaches 2 units. The first target is 1.5 away (1.2 across,
    // 0.9 up) and is met exactly; the last is 5 away straight up, so the hand stops at 2 along the
    // same line.
    struct Case {
        glm::vec3 target;
        glm::vec3 expected;
    } cases[] = {
        {{11.2f, 0.9f, 0}, {11.2f, 0.9f, 0}},          // in reach
        {{10.3f, -0.4f, 0.8f}, {10.3f, -0.4f, 0.8f}},  // in reach, out of the rest plane
        {{10, 5, 0}, {10, 2, 0}},                      // too far: stretched towards it
    };
    for (const Case& c : cases) {
        target->transform().SetPosition(c.target);
        engine.Tick(0.02f);
        EXPECT_NEAR(glm::distance(hand->transform().position(), c.expected), 0.0f, 2e-3)
            << c.target.x << "," << c.target.y << "," << c.target.z;
        // Bone lengths hold.
        EXPECT_NEAR(glm::distance(elbow->transform().position(), hand->transform().position()),
                    1.0f, 1e-4);
    }
    // The rotation weight turns the hand to the target's rotation.
    target->transform().SetPosition({11.2f, 0.9f, 0});
    target->transform().SetRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)));
    a->SetIkRotationWeight(IkGoal::RightHand, 1.0f);
    engine.Tick(0.02f);
    // The angle between two rotations is twice the arc cosine of their dot product: 40 degrees
    // apart gives cos 20, about 0.94. The absolute value is needed because q and -q are the same
    // rotation, and the minimum keeps rounding above 1 from giving NaN.
    const float off =
        glm::degrees(std::acos(std::min(
            1.0f,
            std::abs(glm::dot(hand->transform().rotation(), target->transform().rotation()))))) *
        2.0f;
    EXPECT_LT(off, 0.1f);
    // The target stays where it is, so only the weights can let the hand go. Its animated place is
    // 2 units out from x = 10.
    a->SetIkPositionWeight(IkGoal::RightHand, 0.0f);
    a->SetIkRotationWeight(IkGoal::RightHand, 0.0f);
    engine.Tick(0.02f);
    EXPECT_NEAR(glm::distance(hand->transform().position(), glm::vec3(12, 0, 0)), 0.0f, 1e-4)
        << "weight 0 leaves the animated pose";
}

// The joint looks along +Z. A target at (1, 0, 1) is 45 degrees off, and half weight turns 22.5.
// One straight behind is 180 off and is held to the cone's 60; one at 90 is held to 30.
TEST(AimJob, TurnsTowardsTheTargetWithinItsCone) {
    const std::int16_t parents[] = {-1};
    std::vector<JointPose> locals(1);
    std::vector<glm::mat4> models(1, glm::mat4(1.0f));
    struct Case {
        glm::vec3 target;
        float weight, cone, expectedDegrees;
    } cases[] = {{{1, 0, 1}, 1, 60, 45},
                 {{1, 0, 1}, 0.5f, 60, 22.5f},
                 {{0, 0, -1}, 1, 60, 60},
                 {{1, 0, 0}, 1, 30, 30},
                 {{0, 0, 5}, 1, 60, 0}};
    for (const Case& c : cases) {
        // The job writes its turn into this pose, so without the reset a case would start from the
        // last one's result.
        locals[0] = {};
        AimJob job{0, parents, models, locals, c.target, {0, 0, 1}, c.weight, c.cone};
        ASSERT_TRUE(job.Run());
        const glm::vec3 fwd = locals[0].rotation * glm::vec3(0, 0, 1);
        // For a unit vector the arc cosine of z is the angle off +Z, whichever side the turn went
        // to.
        EXPECT_NEAR(glm::degrees(std::acos(std::clamp(fwd.z, -1.0f, 1.0f))), c.expectedDegrees,
                    0.05)
            << c.target.x << "," << c.target.z << " w" << c.weight;
    }
}

namespace {

// A chain of four joints 0.25 m apart sticking out along +X from a root at the origin.
struct Chain {
    GameObject* root = nullptr;
    SpringBone* spring = nullptr;
    GameObject* tip = nullptr;
    explicit Chain(Scene& s) {
        root = s.CreateGameObject("Root");
        GameObject* parent = root;
        // J0 sits on the root itself, so four joints make three links, 0.75 m in all.
        for (int i = 0; i < 4; ++i) {
            GameObject* j = s.CreateGameObject("J" + std::to_string(i), &parent->transform());
            j->transform().SetLocalPosition(i == 0 ? glm::vec3(0) : glm::vec3(0.25f, 0, 0));
            parent = j;
        }
        tip = parent;
        spring = root->FindDeep("J0")->AddComponent<SpringBone>();
        // Without stiffness nothing pulls the chain back to its sideways rest pose, so it can hang
        // straight down; the drag lets the swing die out.
        spring->stiffness = 0.0f;
        spring->drag = 0.2f;
    }
};

}  // namespace

TEST_F(AnimFixture, SpringChainHangsUnderGravityAndStaysOutOfSpheres) {
    Chain chain(scene());
    engine.Tick(1.0f / 60);
    // Four seconds of game time for the chain to fall and settle.
    for (int i = 0; i < 240; ++i)
        engine.Tick(1.0f / 60);
    const glm::vec3 tip = chain.tip->transform().position();
    EXPECT_NEAR(tip.x, 0.0f, 0.02f) << "settled straight down";
    EXPECT_NEAR(tip.y, -0.75f, 0.02f);
    EXPECT_NEAR(glm::distance(chain.spring->particle(3), tip), 0.0f, 1e-4)
        << "the bones follow the particles";

    // A ball under the root: the chain drapes around it and never enters it.
    Chain draped(scene());
    GameObject* ball = scene().CreateGameObject("Ball");
    // The ball spans y from -0.65 to -0.25 and covers x = 0, right where a free chain would hang.
    ball->transform().SetPosition({0.05f, -0.45f, 0});
    auto* sphere = ball->AddComponent<SpringCollider>();
    sphere->radius = 0.2f;
    // Colliders are listed per spring, so the first chain, with an empty list, is not held off by
    // the ball.
    draped.spring->colliders.emplace_back(sphere);
    // Tested on each frame, so a brief dip into the ball fails too. Joint 0 is left out because it
    // is fixed to the root. The distance allowed is the sum of both radii, less 0.1 mm for
    // rounding.
    for (int i = 0; i < 241; ++i) {
        engine.Tick(1.0f / 60);
        for (int j = 1; j < draped.spring->jointCount(); ++j)
            ASSERT_GE(glm::distance(draped.spring->particle(j), ball->transform().position()),
                      0.2f + draped.spring->radius - 1e-4)
                << "frame " << i << " joint " << j;
    }
    EXPECT_GT(std::abs(draped.tip->transform().position().x), 0.1f)
        << "draped over the ball, not hanging straight through it";

    // Switched off, the chain snaps back to its animated (here: rest) pose.
    chain.spring->simulate = false;
    // One frame is enough: the tip is back at three links of 0.25 m along +X without easing.
    engine.Tick(1.0f / 60);
    EXPECT_NEAR(chain.tip->transform().position().x, 0.75f, 1e-4);
}
