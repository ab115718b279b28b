/*
 * Checks navigation from baking and caching the mesh up to agents walking on it. The NavTest cases
 * bake a small level into a crowd, spawn agents and tick the engine until they arrive or time runs
 * out. The NavCache and NavBake cases call NavMesh directly, without an engine, and tell a load
 * from a bake by fromCache, by log messages and by whether a file appears. Each log check takes a
 * mark first, so that it searches what was written after that point.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Core.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"

using namespace eng;

namespace {

// A small level: ground with a wall across the middle, stairs of 20 steps (0.3 high) up to a
// second floor at y=6, and an island nobody can walk to.
NavGeometry Level() {
    NavGeometry g;
    g.AddBox({-10, -0.2f, -10}, {30, 0, 10});
    g.AddBox({-4, 0, -0.5f}, {4, 2, 0.5f});  // the wall
    // Step i spans x from 12 + 0.5i to 12.5 + 0.5i and is 0.3(i + 1) high. The first ends at 0.3
    // and the last reaches x=22 at height 6, flush with the edge and the top of the upper floor.
    for (int i = 0; i < 20; ++i)
        g.AddBox({12 + 0.5f * i, 0, -2}, {12 + 0.5f * (i + 1), 0.3f * (i + 1), 2});
    g.AddBox({22, 5.8f, -10}, {30, 6, 10});  // upper floor
    g.AddBox({50, -0.2f, 0}, {55, 0, 5});    // island
    return g;
}

std::filesystem::path TempCache(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "vornet-nav-test";
    std::filesystem::create_directories(dir);
    auto p = dir / name;
    // A file left by an earlier run would be loaded in place of the first bake, so it is removed;
    // a missing file is no error here.
    std::filesystem::remove(p);
    return p;
}

struct NavTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.activeScene();
    NavCrowd& nav = scene.System<NavCrowd>();
    void SetUp() override { ASSERT_TRUE(nav.LoadOrBake(Level(), {}, TempCache("level.nav"))); }
    NavMeshAgent* Agent(glm::vec3 at, const char* name = "walker") {
        GameObject* g = scene.CreateGameObject(name);
        g->transform().SetPosition(at);
        auto* a = g->AddComponent<NavMeshAgent>();
        a->SetSpeed(4.0f);
        return a;
    }
    // Runs frames of 1/60 s until the agent is within 0.2 of `goal` or time runs out.
    bool WalkTo(NavMeshAgent* a, glm::vec3 goal, float seconds,
                const std::function<void(glm::vec3)>& each = {}) {
        // The position is read after the tick, and the callback sees it before the arrival check,
        // so the last frame is reported too. The distance is in three dimensions, so being under
        // or over the goal does not count as arrival.
        for (int f = 0; f < int(seconds * 60); ++f) {
            engine.Tick(1.0f / 60.0f);
            const glm::vec3 p = a->transform().position();
            if (each) each(p);
            if (glm::distance(p, goal) < 0.2f) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(NavTest, WalksAroundTheWallToItsTarget) {
    NavMeshAgent* a = Agent({0, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    EXPECT_TRUE(a->hasPath());
    engine.Tick(1.0f / 60.0f);
    // Even hugging the wall's corners at x=4 the way is about 6 + 1 + 6 = 13 units, and one frame
    // at speed 4 takes off less than 0.1.
    EXPECT_GT(a->remainingDistance(), 12.0f) << "the way round is longer than the straight 10";
    bool crossedWall = false;
    const bool arrived = WalkTo(a, {0, 0, 5}, 15.0f, [&](glm::vec3 p) {
        // Gathered over all frames with |=, so a single frame inside the wall's footprint is
        // enough to fail.
        crossedWall |= std::abs(p.x) < 4.0f && std::abs(p.z) < 0.5f;
    });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(a->remainingDistance(), 0.3f);
    EXPECT_LT(glm::length(a->velocity()), 4.5f);
}

TEST_F(NavTest, ClimbsTheStairsToTheUpperFloor) {
    // This is on the ground beside the stairs, so the agent has to go back toward their low end at
    // x=12 first. The ground also runs on beneath the upper floor, which is why the height is
    // checked at the end.
    NavMeshAgent* a = Agent({14, 0, 6});
    ASSERT_TRUE(a->SetDestination({26, 6, 0}));
    EXPECT_TRUE(WalkTo(a, {26, 6, 0}, 30.0f));
    EXPECT_NEAR(a->transform().position().y, 6.0f, 0.3f);
}

TEST_F(NavTest, NoPathToTheIslandOrOffTheMesh) {
    NavMeshAgent* a = Agent({0, 0, -5});
    // The island is 20 units beyond the ground's edge at x=30: there is mesh at the target but no
    // way to it. The second target, at z=500, has no mesh near it.
    EXPECT_FALSE(a->SetDestination({52, 0, 2}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->SetDestination({0, 0, 500}));
    EXPECT_FALSE(a->hasPath());
    for (int i = 0; i < 30; ++i)
        engine.Tick(1.0f / 60.0f);
    EXPECT_NEAR(glm::distance(a->transform().position(), glm::vec3(0, 0, -5)), 0.0f, 0.05f)
        << "without a path the agent stays";
    EXPECT_TRUE(a->SetDestination({5, 0, -5})) << "a reachable target after a refused one";
}

TEST_F(NavTest, StoppedOrZeroSpeedHoldsTheAgent) {
    NavMeshAgent* a = Agent({-8, 0, -5});
    a->SetDestination({8, 0, -5});
    a->SetSpeed(0.0f);
    // One second at speed 4 would carry the agent close to 4 units, while the check allows 0.1.
    for (int i = 0; i < 60; ++i)
        engine.Tick(1.0f / 60.0f);
    EXPECT_LT(a->transform().position().x, -7.9f);
    a->SetSpeed(4.0f);
    a->SetStopped(true);
    for (int i = 0; i < 60; ++i)
        engine.Tick(1.0f / 60.0f);
    EXPECT_LT(a->transform().position().x, -7.9f);
    a->SetStopped(false);
    // The destination was set once, before both holds, so arriving shows that neither of them
    // dropped it.
    EXPECT_TRUE(WalkTo(a, {8, 0, -5}, 10.0f));
}

TEST_F(NavTest, WarpAndTransformMovesPlaceTheAgent) {
    NavMeshAgent* a = Agent({0, 0, -5});
    a->SetDestination({0, 0, 5});
    EXPECT_TRUE(a->Warp({-8, 0.5f, 8}));
    EXPECT_FALSE(a->hasPath()) << "a warp drops the path";
    EXPECT_NEAR(a->transform().position().x, -8.0f, 0.01f);
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.2f) << "snapped onto the floor";
    // Half a second of ticks would show the agent drifting if the old destination still pulled at
    // it.
    for (int i = 0; i < 30; ++i)
        engine.Tick(1.0f / 60.0f);
    EXPECT_NEAR(a->transform().position().z, 8.0f, 0.01f);
    EXPECT_FALSE(a->Warp({200, 0, 200}));
    // Game code moving the transform moves the agent too: it walks on from there.
    a->transform().SetPosition({8, 0, -8});
    // No tick lies between the move and this call, so the path has to start from the new place.
    // From there it is 4 units, about 1 s; from the warp point it would be 20 units, about 5 s,
    // and miss the 3 s limit.
    ASSERT_TRUE(a->SetDestination({8, 0, -4}));
    EXPECT_TRUE(WalkTo(a, {8, 0, -4}, 3.0f));
}

TEST_F(NavTest, CrowdGrowsWhenFullAndRefusesPastItsLimit) {
    // The first agent is under way before the crowd grows, and keeps its destination after.
    NavMeshAgent* first = Agent({-8, 0, -8});
    ASSERT_TRUE(first->SetDestination({8, 0, -8}));
    std::vector<NavMeshAgent*> all{first};
    // Lays agents out in rows of 100 along x. Index 250 gives x = -9 + 0.35 * 50 = 8.5 and z = 2 +
    // 0.08 * 2 = 2.16. The last index, 4095, is in row 40 at z = 5.2, so the spots stay on the
    // ground and far from the first agent's lane at z=-8.
    auto spot = [](int i) {
        return glm::vec3(-9.0f + 0.35f * float(i % 100), 0, 2.0f + 0.08f * float(i / 100));
    };
    for (int i = 1; i < 1000; ++i)
        all.push_back(Agent(spot(i)));
    EXPECT_GE(nav.capacity(), 1000);
    for (NavMeshAgent* a : all)
        ASSERT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(first->hasPath());
    EXPECT_TRUE(WalkTo(first, {8, 0, -8}, 8.0f));

    // The list size serves as the next index and counts the first agent too, so filling goes on
    // from 1000 and ends exactly at the limit.
    while (int(all.size()) < NavCrowd::kMaxAgents)
        all.push_back(Agent(spot(int(all.size()))));
    EXPECT_TRUE(all.back()->isOnNavMesh());
    const auto mark = log::LastSeq();
    // The component is still created when the crowd refuses it; it is merely off the mesh and
    // turns down destinations.
    NavMeshAgent* extra = Agent({0, 0, -8}, "one too many");
    EXPECT_FALSE(extra->isOnNavMesh());
    EXPECT_TRUE(log::ContainsSince(mark, "'one too many': the crowd is full (4096 agents)"));
    EXPECT_FALSE(extra->SetDestination({8, 0, -4}));
}

TEST(NavCache, LoadsWhenFreshRebakesWhenStaleOrDamaged) {
    const auto path = TempCache("cache.nav");
    NavGeometry g = Level();
    const NavBakeSettings s;
    auto baked = NavMesh::LoadOrBake(g, s, path);
    ASSERT_TRUE(baked);
    EXPECT_FALSE(baked->fromCache());
    ASSERT_TRUE(std::filesystem::exists(path));

    auto mark = log::LastSeq();
    auto loaded = NavMesh::LoadOrBake(g, s, path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->fromCache());
    EXPECT_FALSE(log::ContainsSince(mark, "rebuilt"));
    EXPECT_EQ(loaded->polygonCount(), baked->polygonCount());
    auto a = loaded->Nearest({0, 0, -5}), b = loaded->Nearest({26, 6, 0});
    ASSERT_TRUE(a && b);
    // Ground and upper floor are joined by the stairs alone, so this shows that the links between
    // polygons survive the file.
    EXPECT_TRUE(loaded->Connected(a->poly, b->poly));

    // One way to make the cache unusable. The cases run in order on the same file and build on
    // each other: each spoils what the previous round wrote, and the box added to the level by the
    // first stays for the rest.
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"level changed",
         [&] {
             g.AddBox({-9, 0, 8}, {-8, 1, 9});
         }},
        {"truncated",
         [&] { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }},
        {"garbage",
         [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a mesh"; }},
        {"flipped byte",
         [&] {
             // Opening for both reading and writing keeps the rest of the file, so its length does
             // not give the damage away. The stream closes as the lambda returns, before the mesh
             // is loaded.
             std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(200);
             f.put('\x7f');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        mark = log::LastSeq();
        auto m = NavMesh::LoadOrBake(g, s, path);
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->fromCache()) << "a stale or damaged cache is baked afresh";
        EXPECT_TRUE(log::ContainsSince(mark, "rebuilt"));
        EXPECT_GT(m->polygonCount(), 0);
        // A new mark is needed, or the message from the bake just above would be found again.
        mark = log::LastSeq();
        auto again = NavMesh::LoadOrBake(g, s, path);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->fromCache()) << "the new cache is used next time";
        EXPECT_FALSE(log::ContainsSince(mark, "rebuilt"));
    }
}

TEST(NavCache, ShippedCopyIsReadNeverWrittenAndOddPathsBake) {
    NavGeometry g = Level();
    const NavBakeSettings s;
    const auto file = TempCache("shipped.nav");
    ASSERT_TRUE(NavMesh::LoadOrBake(g, s, file));
    std::ifstream in(file, std::ios::binary);
    // The shipped copy is handed over as bytes in memory, not as a path, so these calls have just
    // one file they could write: the local one.
    const std::optional<std::string> shipped = std::string(std::istreambuf_iterator<char>(in), {});

    // A fresh data folder: the shipped copy is used as it is, and nothing is written.
    const auto local = TempCache("local.nav");
    auto mark = log::LastSeq();
    ASSERT_TRUE(NavMesh::LoadOrBake(g, s, local, shipped));
    EXPECT_FALSE(log::ContainsSince(mark, "baking"));
    EXPECT_FALSE(log::ContainsSince(mark, "rebuilt"));
    EXPECT_FALSE(std::filesystem::exists(local));

    // A stale shipped copy: baked and written to the data folder, which wins from then on.
    g.AddBox({-9, 0, 8}, {-8, 1, 9});
    mark = log::LastSeq();
    ASSERT_TRUE(NavMesh::LoadOrBake(g, s, local, shipped));
    EXPECT_TRUE(log::ContainsSince(mark, "rebuilt"));
    EXPECT_TRUE(std::filesystem::exists(local));
    mark = log::LastSeq();
    // The shipped bytes are still stale here, so a call without a rebuild must have taken the
    // local file.
    ASSERT_TRUE(NavMesh::LoadOrBake(g, s, local, shipped));
    EXPECT_FALSE(log::ContainsSince(mark, "rebuilt"));

    // No data folder, or one the system refuses: the mesh is baked in memory all the same.
    const auto dir = TempCache("odd").parent_path();
    std::error_code ec;
    // A link left by an earlier run would make creating it throw. The link points to itself, so a
    // path through it cannot be resolved.
    std::filesystem::remove(dir / "loop", ec);
    std::filesystem::create_directory_symlink(dir / "loop", dir / "loop");
    for (const std::filesystem::path& p :
         {std::filesystem::path{}, dir / "loop" / "cache" / "x.nav",
          dir / std::string(5000, 'n') / "x.nav"}) {
        SCOPED_TRACE(p.string().substr(0, 80));
        EXPECT_TRUE(NavMesh::LoadOrBake(g, s, p));
    }
}

TEST(NavBake, BadTrianglesAreSkippedAndNothingWalkableGivesNull) {
    NavGeometry g;
    g.AddBox({-5, -0.2f, -5}, {5, 0, 5});
    // Index 999 lies outside the vertex list. The second bad triangle has valid indices but a
    // corner that is not a number, so its vertex must be added before the index is computed from
    // the list's size.
    g.indices.insert(g.indices.end(), {0, 1, 999});
    g.vertices.push_back({NAN, 0, 0});
    g.indices.insert(g.indices.end(), {0, 1, std::uint32_t(g.vertices.size() - 1)});
    EXPECT_TRUE(NavMesh::Bake(g, {}));
    NavGeometry blocked;
    blocked.AddBox({-5, -0.2f, -5}, {5, 0, 5}, 0);  // marked not walkable
    EXPECT_FALSE(NavMesh::Bake(blocked, {}));
    EXPECT_FALSE(NavMesh::Bake(NavGeometry{}, {}));
}
