/*
 * Checks how a HumanAI senses things by placing objects in the fixture's scene, ticking the engine
 * and then calling the senses directly. The player is looked for from a head 1.5 above the
 * watcher's root, bodies by a gaze that swings from side to side. The AI is a plain member rather
 * than a component, so it advances only through the calls made here, and its findings are read
 * back from its fields. DeadCount is static, shared by all instances, and decides whether the body
 * search runs.
 */
#include "src/behaviour/Shitai.h"
#include "tests/behaviour/MoveFixture.h"

using namespace vornet;

namespace {

struct SensesTest : MoveTest {
    eng::GameObject* watcher = nullptr;
    eng::GameObject* head = nullptr;
    HumanAI ai;
    void SetUp() override {
        MoveTest::SetUp();
        watcher = scene.CreateGameObject("watcher");  // at the origin, facing +z
        head = scene.CreateGameObject("Head", &watcher->transform());
        head->transform().SetLocalPosition({0, 1.5f, 0});
    }
    bool Sees(float eyes = 48.0f) {
        // Cal gets the root and comes first; the sight test then starts from the head.
        ai.Cal(watcher->transform());
        return ai.IsLockPlayer(head->transform(), eyes);
    }
    eng::GameObject* Wall(glm::vec3 at, int layer) {
        eng::GameObject* w = scene.CreateGameObject("wall");
        w->SetLayer(layer);
        w->transform().SetPosition(at);
        w->AddComponent<eng::BoxCollider>()->SetSize({6, 4, 0.3f});
        return w;
    }
    // A body's sight collider lying across the gaze, 4 ahead and a little down.
    eng::GameObject* Body(int no) {
        eng::GameObject* b = scene.CreateGameObject("LookShitai");
        b->SetTag("LookShitai");
        b->SetLayer(VariableMgr::kLayerBodies);
        b->transform().SetPosition({0, 0.6f, 4});
        // The near face lies at z = 4 - 0.3 = 3.7. The top is at 0.6 + 0.6 = 1.2, below the head
        // at 1.5, so a level gaze would pass over it.
        b->AddComponent<eng::BoxCollider>()->SetSize({3, 1.2f, 0.6f});
        b->AddComponent<Shitai>()->m_No = no;
        return b;
    }
};

}  // namespace

TEST_F(SensesTest, SeesThePlayerAheadWithinTheConeUnlessSomethingOnTheMaskIsBetween) {
    struct Case {
        glm::vec3 player;
        float eyes;
        bool seen;
        const char* why;
    } cases[] = {
        {{0, 0, 30}, 48, true, "straight ahead at 30"},
        {{0, 0, -30}, 48, false, "directly behind at 30"},
        {{20, 0, 20}, 48, false, "45 degrees to the side is outside the cone"},
        {{10, 0, 20}, 48, true, "27 degrees to the side is inside"},
        {{0, 0, 30}, 30, false, "exactly at the eye distance"},
        {{0, 0, 30}, 20, false, "beyond the eye distance"},
    };
    for (const Case& c : cases) {
        player->transform().SetPosition(c.player);
        engine.Tick(kDt);
        EXPECT_EQ(Sees(c.eyes), c.seen) << c.why;
        // Measured from the head, 30 ahead would come out as sqrt(900 + 2.25), about 30.04, which
        // the tolerance rejects.
        EXPECT_NEAR(ai.PlayerDistance, glm::length(c.player), 1e-3f) << "measured from the root";
    }
    player->transform().SetPosition({0, 0, 30});
    eng::GameObject* wall = Wall({0, 1.5f, 15}, 17);
    engine.Tick(kDt);
    EXPECT_FALSE(Sees()) << "a wall on the player mask hides the player";
    scene.Destroy(wall);
    Wall({0, 1.5f, 14}, 2);  // a layer the mask leaves out: looked through
    engine.Tick(kDt);
    EXPECT_TRUE(Sees());
}

TEST_F(SensesTest, NoPlayerNoSight) {
    scene.Destroy(player);
    engine.Tick(kDt);
    // A distance of 1 is well inside the 48 limit, so the refusal has to come from the missing
    // player and not from range.
    ai.PlayerDistance = 1.0f;
    EXPECT_FALSE(ai.IsLockPlayer(head->transform(), 48.0f));
}

TEST_F(SensesTest, TheBodySearchSleepsWhileNoBodyIsCounted) {
    eng::GameObject* body = Body(42);
    // Two seconds of frames, the same span the second loop gets, so the silence here can't be put
    // down to too short a search.
    for (int i = 0; i < 120; ++i) {
        engine.Tick(kDt);
        EXPECT_FALSE(ai.IsLockShitai(head->transform(), 48.0f));
    }
    EXPECT_EQ(ai.LookCount, 0.0f) << "the sweep timer does not run";
    EXPECT_EQ(ai.ShitaiNo, 0);

    HumanAI::AddDeadCount();
    bool seen = false;
    // Stops at the first sighting, so the fields checked below are those of the frame that found
    // the body.
    for (int i = 0; i < 120 && !seen; ++i) {
        engine.Tick(kDt);
        seen = ai.IsLockShitai(head->transform(), 48.0f);
    }
    ASSERT_TRUE(seen);
    EXPECT_EQ(ai.ShitaiNo, 42);
    EXPECT_EQ(ai.ShitaiObj.get(), body);
    EXPECT_NEAR(ai.ShitaiPos.z, 3.7f, 0.05f) << "the point the gaze hit";
    EXPECT_GT(ai.LookCount, 0.0f);
}

TEST_F(SensesTest, TheGazeSweepsToOneSideThenTheOther) {
    HumanAI::AddDeadCount();
    for (int i = 0; i < 30; ++i) {
        engine.Tick(kDt);
        ai.IsLockShitai(head->transform(), 48.0f);
    }
    EXPECT_NEAR(ai.LookCount, 0.5f, 1e-3f);
    EXPECT_FALSE(ai.bLookFlag);
    // 37 frames in total make 37/60 = 0.617 s, just past the 0.6 s limit, so the timer has
    // restarted and is still close to zero.
    for (int i = 0; i < 7; ++i) {
        engine.Tick(kDt);
        ai.IsLockShitai(head->transform(), 48.0f);
    }
    EXPECT_TRUE(ai.bLookFlag) << "past 0.6 s the sweep snaps back and turns to the other side";
    EXPECT_LT(ai.LookCount, 0.1f);
}

TEST_F(SensesTest, BodyCountNeverGoesBelowZero) {
    HumanAI::AddDeadCount();
    HumanAI::SubDeadCount();
    // One removal more than there were additions: the count must stay at 0, or the next addition
    // would give 0 instead of 1.
    HumanAI::SubDeadCount();
    EXPECT_EQ(HumanAI::DeadCount, 0);
    HumanAI::AddDeadCount();
    EXPECT_EQ(HumanAI::DeadCount, 1);
    HumanAI::ResetDeadCount();
    EXPECT_EQ(HumanAI::DeadCount, 0);
}

TEST_F(SensesTest, ShitaiInfoTakesTheBodyNumberOr127) {
    eng::GameObject* body = Body(7);
    ai.SetShitaiInfo(body);
    EXPECT_EQ(ai.ShitaiNo, 7);
    EXPECT_EQ(ai.ShitaiPos, body->transform().position());
    player->transform().SetPosition({3, 0, 2});
    // The player carries no Shitai component, so the number falls back to kNotABody while the
    // object and position are still taken.
    ai.SetShitaiInfo(player);
    EXPECT_EQ(ai.ShitaiNo, HumanAI::kNotABody);
    EXPECT_EQ(ai.ShitaiObj.get(), player);
    EXPECT_EQ(ai.ShitaiPos, glm::vec3(3, 0, 2));
}

TEST_F(SensesTest, FarOwnersLookLessOften) {
    struct Case {
        float distance;
        int every;
    } cases[] = {{10, 1}, {45, 4}, {90, 8}};
    for (const Case& c : cases) {
        ai.PlayerDistance = c.distance;
        int turns = 0;
        // 64 is a multiple of 1, 4 and 8, so whole periods are counted whatever the offset 5 does
        // to the phase: 64, 16 and 8 turns.
        for (int f = 0; f < 64; ++f)
            turns += ai.IsSenseFrame(f, 5);
        EXPECT_EQ(turns, 64 / c.every) << "at " << c.distance;
    }
}
