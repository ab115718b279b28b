// The closed-form box and capsule test that trigger zones use, held against Bullet's own convex
// test (GJK and EPA), which decided these pairs before: a character must enter and leave a room
// at the same step as it did.
#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/SegmentBox.h"
#include "engine/physics/TriggerBoxCapsule.h"

using namespace eng;

namespace {

struct BulletAnswer {
    float distance;
    glm::vec3 normal;  // from the box toward the capsule
};

BulletAnswer AskBullet(const btBoxShape& box, const btTransform& boxPose,
                       const btCapsuleShape& capsule, const btTransform& capsulePose) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&box, &capsule, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA = boxPose;
    in.m_transformB = capsulePose;
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    EXPECT_TRUE(out.m_hasResult);
    return {out.m_distance, -bt::V(out.m_normalOnBInWorld)};
}

btTransform Pose(glm::vec3 at, glm::vec3 axis = {0, 1, 0}, float degrees = 0.0f) {
    return btTransform(bt::Q(glm::angleAxis(glm::radians(degrees), glm::normalize(axis))),
                       bt::V(at));
}

struct Placement {
    const char* what;
    btTransform box;
    btTransform capsule;
};

}  // namespace

// Box 2 x 1 x 4 m, capsule of radius 0.3 with a 1.2 m segment (1.8 m tall), as the classroom
// zones and the characters are shaped.
TEST(TriggerBoxCapsule, AgreesWithBulletsConvexTest) {
    btBoxShape box(btVector3(1.0f, 0.5f, 2.0f));
    btCapsuleShape capsule(0.3f, 1.2f);
    const btTransform origin = Pose({0, 0, 0});
    const Placement table[] = {
        {"apart from a face", origin, Pose({1.32f, 0, 0})},
        {"just apart, within the touching distance", origin, Pose({1.303f, 0, 0})},
        {"touching a face", origin, Pose({1.3f, 0, 0})},
        {"just inside a face", origin, Pose({1.29f, 0, 0})},
        {"deep inside", origin, Pose({0.2f, 0.1f, -0.3f})},
        {"lower end above the top", origin, Pose({0.4f, 1.404f, 0.5f})},
        {"lower end on the top", origin, Pose({0.4f, 1.398f, 0.5f})},
        {"beside a rounded vertical edge", origin, Pose({1.25f, 0, 2.25f})},
        {"end near a rounded corner", origin, Pose({1.2f, 1.35f, 2.2f})},
        {"tilted toward a face", origin, Pose({1.5f, 0, 0}, {0, 0, 1}, 50.0f)},
        {"lying along a face", origin, Pose({0, 0, 2.31f}, {0, 0, 1}, 90.0f)},
        {"lying with one end at a face", origin, Pose({1.92f, 0.1f, 0}, {0, 0, 1}, 90.0f)},
        {"crossing the box", origin, Pose({0, 0.3f, 0}, {1, 0, 0}, 90.0f)},
        {"rotated box, at its corner", Pose({3, 1, -2}, {0, 1, 0}, 35.0f),
         Pose(glm::vec3(3, 1, -2) + glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) *
                                        glm::vec3(1.28f, 0, 2.28f))},
        {"rotated box and tilted capsule", Pose({-2, 0.5f, 4}, {1, 1, 0}, 40.0f),
         Pose({-0.7f, 1.2f, 4.3f}, {0, 1, 1}, 70.0f)},
        {"rotated box, capsule inside one end", Pose({5, 0, 5}, {0, 1, 0}, 120.0f),
         Pose(glm::vec3(5, 0, 5) +
              glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0)) * glm::vec3(0, 0.8f, 1.9f))},
    };
    constexpr float kTouch = 0.005f;  // the physics world's touching distance
    for (const Placement& p : table) {
        SCOPED_TRACE(p.what);
        const BulletAnswer bullet = AskBullet(box, p.box, capsule, p.capsule);
        const BoxCapsuleContact ours = MeasureBoxCapsule(box, p.box, capsule, p.capsule);
        EXPECT_EQ(ours.distance <= kTouch, bullet.distance <= kTouch)
            << "ours " << ours.distance << ", Bullet's " << bullet.distance;
        if (bullet.distance > 0.0f) {
            EXPECT_NEAR(ours.distance, bullet.distance, 2e-4f);
            EXPECT_GT(glm::dot(ours.normal, bullet.normal), 0.999f);
        } else {
            EXPECT_LT(ours.distance, 1e-4f);
        }
    }
}

// The segment's closest point can lie inside a piece of the segment, at a joint, or at an end.
TEST(TriggerBoxCapsule, SegmentBoxDistanceIsExact) {
    const glm::vec3 half{1, 2, 3};
    struct Case {
        glm::vec3 a, b;
        float distance;
    } cases[] = {
        {{2, -5, 0}, {2, 5, 0}, 1.0f},             // parallel to a face
        {{3, 4, 0}, {3, 10, 0}, std::sqrt(8.0f)},  // an end nearest an edge
        {{0, 5, 4}, {4, 5, 0}, 3.0f},              // over the top, crossing two edges
        {{-3, 0, 0}, {3, 0, 0}, 0.0f},             // through the box
        {{2, 3, -1}, {2, 3, 1}, std::sqrt(2.0f)},  // along an edge
        {{4, -1, 5}, {-2, -1, 5}, 2.0f},           // across the end face, outside it
        {{3, 0, 4}, {-1, 0, 8}, std::sqrt(4.5f)},  // skew past an edge, nearest between joints
    };
    for (const Case& c : cases) {
        const SegmentBoxClosest r = ClosestSegmentBox(half, c.a, c.b);
        EXPECT_NEAR(r.distance, c.distance, 1e-5f) << c.a.x << "," << c.a.y << "," << c.a.z;
        EXPECT_NEAR(glm::distance(r.onSegment, r.onBox), r.distance, 1e-5f);
        // Reversing the segment changes nothing.
        EXPECT_NEAR(ClosestSegmentBox(half, c.b, c.a).distance, c.distance, 1e-5f);
    }
}

// In the world: a character walking into a turned classroom zone in 2 mm steps enters at the
// first step Bullet's convex test calls touching and leaves at the first step it no longer does.
TEST_F(PhysicsTest, ZoneEntersAndExitsWhereBulletsTestTouches) {
    GameObject* zone = Box("zone", {0, 1, 0}, {2, 2, 6});
    zone->transform().SetRotation(glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 1, 0)));
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    GameObject* walker = scene.CreateGameObject("walker");
    walker->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* cap = walker->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(1.8f);
    cap->SetCenter({0, 0.9f, 0});

    btBoxShape box(btVector3(1, 1, 3));
    btCapsuleShape capsule(0.3f, 1.2f);
    const btTransform boxPose(bt::Q(zone->transform().rotation()), btVector3(0, 1, 0));
    const glm::vec3 across = zone->transform().right();
    auto place = [&](float s) { return glm::vec3(0, 0.1f, 0) + across * s; };
    auto touching = [&](float s) {
        const btTransform at(btQuaternion::getIdentity(), bt::V(place(s) + glm::vec3(0, 0.9f, 0)));
        return AskBullet(box, boxPose, capsule, at).distance <= 0.005f;
    };
    int expectEnter = -1, expectExit = -1, enteredAt = -1, exitedAt = -1;
    for (int i = 0; i < 60; ++i) {
        const float s = 1.36f - 0.002f * i;  // from 6 cm outside the face to 6 cm inside
        if (expectEnter < 0 && touching(s)) expectEnter = i;
        walker->transform().SetPosition(place(s));
        Step();
        if (enteredAt < 0 && zoneRec->Count("enter:walker") == 1) enteredAt = i;
    }
    for (int i = 0; i < 60; ++i) {
        const float s = 1.24f + 0.002f * i;
        if (expectExit < 0 && !touching(s)) expectExit = i;
        walker->transform().SetPosition(place(s));
        Step();
        if (exitedAt < 0 && zoneRec->Count("exit:walker") == 1) exitedAt = i;
    }
    ASSERT_GE(expectEnter, 0);
    EXPECT_EQ(enteredAt, expectEnter);
    EXPECT_EQ(exitedAt, expectExit);
    EXPECT_EQ(zoneRec->Count("enter:walker"), 1);
}
