/*
 * Checks how a pool of prefab instances hands objects out, takes them back, grows, recycles and
 * replaces lost ones. The fixture registers a two-object template whose components count their
 * spawn notices, and the tests build pools from it in the engine's active scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/ObjectPool.h"

using namespace eng;

namespace {

// A reused instance shows a count of 2 where a fresh one shows 1.
struct Spark : Component {
    int spawns = 0;
    void OnSpawn() override { ++spawns; }
};

// The child carries its own counter, so a test can see that the notice reaches below the root. The
// template is registered before any pool exists, because a pool makes its first instances while it
// is constructed.
struct PoolFixture : ::testing::Test {
    Engine engine;
    PoolFixture() {
        engine.prefabs().Register("Spark", [](Scene& s) {
            GameObject* g = s.CreateGameObject("Spark");
            g->AddComponent<Spark>();
            s.CreateGameObject("child", &g->transform())->AddComponent<Spark>();
            return g;
        });
    }
};

}  // namespace

TEST_F(PoolFixture, SpawnPlacesActivatesAndTellsTheWholeHierarchy) {
    ObjectPool pool(engine.activeScene(), "Spark", 2);
    EXPECT_EQ(pool.size(), 2);
    EXPECT_EQ(engine.activeScene().Find("Spark"), nullptr);  // ready instances wait inactive
    GameObject* g = pool.Spawn({1, 2, 3}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->activeInHierarchy());
    EXPECT_EQ(g->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(g->GetComponent<Spark>()->spawns, 1);
    EXPECT_EQ(g->transform().children()[0]->gameObject().GetComponent<Spark>()->spawns, 1);
    EXPECT_TRUE(pool.Despawn(g));
    EXPECT_FALSE(g->activeSelf());
    // Another instance is idle as well, so getting `g` back means the last one returned is the
    // first one out.
    EXPECT_EQ(pool.Spawn({}, {}), g);  // the free instance is reused, told again
    EXPECT_EQ(g->GetComponent<Spark>()->spawns, 2);
}

TEST_F(PoolFixture, GrowsWithoutLimitSoASpawnAlwaysYields) {
    ObjectPool pool(engine.activeScene(), "Spark", 3);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(pool.Spawn({float(i), 0, 0}));
    EXPECT_EQ(pool.inUse(), 30);
    // From 3, steps of two give 5, 7 and so on up to 31, the first size that holds 30.
    EXPECT_GE(pool.size(), 30);
    EXPECT_LE(pool.size(), 31);  // grown two at a time
}

TEST_F(PoolFixture, WithoutGrowthTheOldestInstanceStartsOver) {
    ObjectPool pool(engine.activeScene(), "Spark", 2, PoolOptions{2, false, -1});
    GameObject* a = pool.Spawn({}, {});
    pool.Spawn({}, {});
    // Both instances are in use, so the one handed out first is taken back and told again.
    EXPECT_EQ(pool.Spawn({5, 0, 0}, {}), a);
    EXPECT_EQ(a->GetComponent<Spark>()->spawns, 2);
    EXPECT_EQ(pool.size(), 2);
}

TEST_F(PoolFixture, InstancesReturnThemselvesAndStrangersAreRefused) {
    ObjectPool pool(engine.activeScene(), "Spark", 1);
    ObjectPool other(engine.activeScene(), "Spark", 1);
    GameObject* g = pool.Spawn({}, {});
    // Ownership goes by pool, not by template: `other` is built from the same one and still
    // refuses.
    EXPECT_FALSE(other.Despawn(g));
    EXPECT_FALSE(ObjectPool::DespawnToOwner(engine.activeScene().CreateGameObject("loose")));
    EXPECT_TRUE(ObjectPool::DespawnToOwner(g));
    EXPECT_EQ(pool.inUse(), 0);
    // An instance destroyed by someone else is simply replaced.
    engine.activeScene().Destroy(pool.Spawn({}, {}));
    // Destruction waits for the end of the frame, so a tick must pass before the pool's size
    // drops.
    engine.Tick(0.01f);
    EXPECT_EQ(pool.size(), 0);
    EXPECT_TRUE(pool.Spawn({}, {}));
    // An unknown template makes an empty pool whose spawns fail safely.
    ObjectPool none(engine.activeScene(), "Nothing", 4);
    EXPECT_EQ(none.Spawn({}, {}), nullptr);
}
