/*
 * Checks the physics world's ray, sphere-cast and overlap queries against small scenes whose
 * distances can be worked out by hand. Tests on QueryTest share three boxes along +Z; the others
 * build their own colliders on the bare fixture. No test here ticks the engine, so they all rely
 * on queries seeing colliders and positions that were set since the last step.
 */
#include "PhysicsFixture.h"

using namespace eng;

namespace {

// Along +Z from the origin: a blocker on layer 8 at z=3, a trigger at z=5, a target on layer 0
// at z=8.
struct QueryTest : PhysicsTest {
    // Each box is 0.5 deep, so its near face lies 0.25 before its centre: at z 2.75, 4.75 and
    // 7.75, the distances expected below.
    void SetUp() override {
        Box("blocker", {0, 0, 3}, {2, 2, 0.5f}, 8);
        Box("zone", {0, 0, 5}, {2, 2, 0.5f})->GetComponent<BoxCollider>()->SetTrigger(true);
        Box("target", {0, 0, 8}, {2, 2, 0.5f});
    }
};

}  // namespace

TEST_F(QueryTest, RaycastHonoursLayerMaskAndTriggers) {
    struct Case {
        unsigned mask;
        QueryTriggers triggers;
        const char* expected;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {kAllLayers, QueryTriggers::Ignore, "blocker", 2.75f},
        {~(1u << 8), QueryTriggers::Ignore, "target", 7.75f},  // blocker's layer masked out
        {~(1u << 8), QueryTriggers::Collide, "zone", 4.75f},   // triggers only when asked
        {1u << 8, QueryTriggers::Ignore, "blocker", 2.75f},
        {1u << 4, QueryTriggers::Collide, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        // The direction has length 2 on purpose. Distances are still expected in world units, so
        // the blocker must read 2.75 and not 1.375.
        auto hit = world.Raycast({0, 0, 0}, {0, 0, 2}, 20.0f, c.mask, c.triggers);
        SCOPED_TRACE(c.expected ? c.expected : "none");
        // Presence is asserted before anything is dereferenced; a case that rightly finds nothing
        // moves on to the next one.
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->gameObject->name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along +Z, so the z of the hit point equals the
        // distance.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(hit->collider, hit->gameObject->GetComponent<Collider>());
    }
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 2.0f)) << "too short to reach the blocker";
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 20.0f)) << "no direction";
    EXPECT_FALSE(world.Raycast({0, 0, NAN}, {0, 0, 1}, 20.0f));
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits)
            out.push_back(h.gameObject->name());
        return out;
    };
    EXPECT_EQ(names(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 20.0f)),
              (std::vector<std::string>{"blocker", "target"}));
    // The trigger has to be sorted in between the two solid boxes, not appended after them.
    EXPECT_EQ(
        names(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 20.0f, kAllLayers, QueryTriggers::Collide)),
        (std::vector<std::string>{"blocker", "zone", "target"}));
    // Looking back from z=10 with layer 8 masked out, the ray crosses all three boxes, but the
    // zone drops out as a trigger and the blocker by its layer.
    EXPECT_EQ(names(world.RaycastAll({0, 0, 10}, {0, 0, -1}, 20.0f, ~(1u << 8))),
              (std::vector<std::string>{"target"}));
}

TEST_F(PhysicsTest, RaycastAllGivesOneHitPerColliderOfEveryShape) {
    // A closed mesh is crossed twice (in and out) yet comes back once, at its nearest point; two
    // box colliders on one object are two colliders and come back once each.
    auto at = [&](const char* name, float z) {
        eng::GameObject* g = scene.CreateGameObject(name);
        g->transform().SetPosition({0, 0, z});
        return g;
    };
    at("sphere", 3)->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* capsule = at("capsule", 6)->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(2.0f);
    // A closed cube of side 1 as twelve triangles.
    std::vector<glm::vec3> v;
    // Bits 0, 1 and 2 of i choose the sign of x, y and z, so vertex 5 is (0.5, -0.5, 0.5). The
    // index list below depends on this numbering.
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // The ray meets the front face at its middle, on the diagonal 0-3 that two triangles share, so
    // even one crossing can touch more than one triangle.
    at("mesh", 9)->AddComponent<MeshCollider>()->SetMesh(
        v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
            2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    eng::GameObject* two = at("two boxes", 12);
    two->AddComponent<BoxCollider>()->SetSize({1, 1, 0.5f});
    auto* back = two->AddComponent<BoxCollider>();
    back->SetSize({1, 1, 0.5f});
    back->SetCenter({0, 0, 1});
    const auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 20.0f);
    // Each distance is the centre's z less the half depth: 3 - 0.5, 6 - 0.4, 9 - 0.5 and 12 -
    // 0.25. The second box is centred 1 further on, at 13, which gives 12.75.
    const struct {
        const char* name;
        float distance;
    } want[] = {{"sphere", 2.5f},
                {"capsule", 5.6f},
                {"mesh", 8.5f},
                {"two boxes", 11.75f},
                {"two boxes", 12.75f}};
    // The loop indexes want by the number of hits, so the sizes have to agree before it runs.
    ASSERT_EQ(hits.size(), std::size(want));
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].gameObject->name(), want[i].name) << i;
        EXPECT_NEAR(hits[i].distance, want[i].distance, 0.02f) << want[i].name;
    }
}

TEST_F(QueryTest, QueriesSeeObjectsMovedThisFrame) {
    // No tick follows the move; a query that used the blocker's old position would still return
    // it.
    scene.Find("blocker")->transform().SetPosition({10, 0, 3});
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "target");
}

TEST_F(PhysicsTest, SphereCastStopsAtTheWallWhereTheRayPassesBeside) {
    Box("wall", {0, 0, 5}, {2, 4, 1});  // front face at z=4.5, right edge at x=1
    // The ray passes 0.3 beside the wall's edge, while a sphere of radius 0.5 reaches back to
    // x=0.8 and so catches it.
    const glm::vec3 beside{1.3f, 0, 0};
    EXPECT_FALSE(world.Raycast(beside, {0, 0, 1}, 20.0f));
    auto hit = world.SphereCast(beside, 0.5f, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "wall");
    EXPECT_NEAR(hit->point.x, 1.0f, 0.02f) << "touches the wall's edge";
    // Head on, the centre travels 4.5 - 0.5 = 4.0 before contact, which is also why the cast of
    // length 3.5 finds nothing.
    auto straight = world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(straight);
    EXPECT_NEAR(straight->distance, 4.0f, 0.02f) << "the sphere stops its radius before the face";
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 3.5f)) << "stops short";
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingColliders) {
    // The near box spans x from 0.5 to 1.5 and so cuts into the unit sphere, and the zone mirrors
    // it on the other side; the far box begins at 4.5.
    Box("near", {1, 0, 0}, {1, 1, 1});
    Box("far", {5, 0, 0}, {1, 1, 1});
    Box("zone", {-1, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>()->SetTrigger(true);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->gameObject().name());
        return out;
    };
    // The zone overlaps just as much as the near box, so only its being a trigger keeps it out of
    // this list.
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"near"}));
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 1.0f, kAllLayers, QueryTriggers::Collide)),
              (std::vector<std::string>{"near", "zone"}));
}

TEST_F(PhysicsTest, CapsuleSizeChangesAtRunTime) {
    GameObject* p = scene.CreateGameObject("player");
    auto* cap = p->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.4f);
    cap->SetHeight(1.8f);
    // With its centre at half its height the capsule stands on y=0, and its top is at 0.9 + 0.9 =
    // 1.8. Crouching has to change both values: height 1.0 around the old centre would leave the
    // foot hanging at y=0.4.
    cap->SetCenter({0, 0.9f, 0});
    auto top = [&] {
        auto hit = world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f);
        // A miss gives -1, far from either expected height, so it fails the check instead of being
        // dereferenced.
        return hit ? hit->point.y : -1.0f;
    };
    EXPECT_NEAR(top(), 1.8f, 1e-3f);
    cap->SetHeight(1.0f);  // crouching
    cap->SetCenter({0, 0.5f, 0});
    EXPECT_NEAR(top(), 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, MeshColliderIsHitAndBadTrianglesAreDropped) {
    GameObject* g = scene.CreateGameObject("ground");
    auto* mesh = g->AddComponent<MeshCollider>();
    // The first six indices make two triangles of a 10 by 10 square, wound so that their normal is
    // +Y. Then 0 4 1 uses the NaN vertex, 0 9 1 points past the five vertices, and the last 7 is
    // an unfinished triple, so two triangles remain.
    mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, NAN, 0}},
                  {0, 2, 1, 0, 3, 2, 0, 4, 1, 0, 9, 1, 7});
    EXPECT_EQ(mesh->triangleCount(), 2u);
    auto hit = world.Raycast({1, 3, 1}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}
