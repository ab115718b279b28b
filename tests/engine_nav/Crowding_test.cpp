#include <vector>

#include "tests/engine_nav/NavFixture.h"

using namespace eng;

namespace {

// The town's bake: cells of 0.25 m, characters of radius 0.3.
NavBakeSettings TownBake() {
    NavBakeSettings s;
    s.cellSize = 0.25f;
    s.agentRadius = 0.3f;
    s.agentHeight = 1.7f;
    s.minRegionSize = 4.0f;
    return s;
}

// A floor of 40 x 22 whose halves meet only through a 1.5 m gap between two blocks of desks
// (x -5..5) along z = 0: after the bake's margin it is too narrow for two to pass side by
// side.
struct Crowding : testing_nav::NavFloorTest {
    void SetUp() override {
        NavGeometry g;
        g.AddBox({-20, -0.2f, -10}, {20, 0, 12});
        g.AddBox({-5, 0, -10}, {5, 0.75f, -0.75f});
        g.AddBox({-5, 0, 0.75f}, {5, 0.75f, 12});
        Bake(g, TownBake(), "vornet-crowding.nav");
    }
    NavMeshAgent* Agent(glm::vec3 at, float speed = 1.0f) {
        return NavFloorTest::Agent(at, NavAgentParams{0.3f, 1.7f, speed});
    }
    static float Level(glm::vec3 a, glm::vec3 b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
};

}  // namespace

TEST_F(Crowding, AChimeOfRequestsIsPlannedAFewAFrameInTheOrderAsked) {
    nav.pathsPerFrame = 6;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i)
        agents.push_back(Agent({-19.5f + 0.72f * float(i), 0, -8}));
    Run(0.1f);
    // Asked last-made first, so the order asked is not the order the crowd holds them in.
    std::vector<NavMeshAgent*> asked(agents.rbegin(), agents.rend());
    for (NavMeshAgent* a : asked)
        ASSERT_TRUE(a->SetDestination(a->transform().position() + glm::vec3(0, 0, 4)));
    EXPECT_EQ(nav.pendingWalks(), 20);
    const long long before = nav.pathRequests;
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Tick(1.0f / 60.0f);
        const int planned = std::min(6 * frame, 20);
        EXPECT_EQ(nav.pathRequests - before, planned) << "frame " << frame;
        for (std::size_t k = 0; k < asked.size(); ++k) {
            const dtCrowdAgent* c = CrowdAgent(asked[k]->transform().position());
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->targetState == DT_CROWDAGENT_TARGET_VALID, int(k) < planned)
                << "asked " << k << "th, frame " << frame;
        }
    }
    EXPECT_EQ(nav.pendingWalks(), 0);
    Run(6.0f);
    for (NavMeshAgent* a : asked)
        EXPECT_LT(Level(a->transform().position(), a->destination()), 0.5f)
            << "every agent walks its planned way";
}

TEST_F(Crowding, AnAgentLeavingTheSceneLeavesTheQueue) {
    NavMeshAgent* first = Agent({-10, 0, -8});
    NavMeshAgent* second = Agent({-8, 0, -8});
    Run(0.1f);
    nav.pathsPerFrame = 0;  // both wait while the first goes
    ASSERT_TRUE(first->SetDestination({-10, 0, -4}));
    ASSERT_TRUE(second->SetDestination({-8, 0, -4}));
    scene.Destroy(&first->gameObject());
    engine.Tick(1.0f / 60.0f);  // the destruction happens at the end of this frame
    EXPECT_EQ(nav.pendingWalks(), 1) << "only the one still in the scene waits";
    nav.pathsPerFrame = 1;
    Run(5.0f);
    EXPECT_EQ(nav.pendingWalks(), 0);
    EXPECT_LT(Level(second->transform().position(), {-8, 0, -4}), 0.5f);
}

// Game code that sends a character on when its walk is nearly done must not see a walk
// still waiting its turn as the old, finished one.
TEST_F(Crowding, AWalkWaitingItsTurnStillHasItsWholeWayToGo) {
    nav.pathsPerFrame = 1;
    NavMeshAgent* first = Agent({-10, 0, -8});
    NavMeshAgent* second = Agent({-8, 0, -8});
    Run(0.1f);
    ASSERT_TRUE(first->SetDestination({-10, 0, -6}));
    ASSERT_TRUE(second->SetDestination({-8, 0, -6}));
    Run(4.0f);
    ASSERT_LT(second->remainingDistance(), 0.5f) << "arrived at the first place";
    ASSERT_TRUE(first->SetDestination({-10, 0, -2}));
    ASSERT_TRUE(second->SetDestination({-8, 0, -2}));
    engine.Tick(1.0f / 60.0f);
    ASSERT_EQ(nav.pendingWalks(), 1) << "the second waits for the next frame";
    EXPECT_GT(second->remainingDistance(), 3.5f);
    engine.Tick(1.0f / 60.0f);
    EXPECT_GT(second->remainingDistance(), 3.5f) << "planned";
}

// Characters meeting where they cannot pass side by side (and one alone, to show the way).
TEST_F(Crowding, CharactersMeetingInTheAisleAllArrive) {
    struct Walk {
        glm::vec3 from, to;
    };
    struct Case {
        const char* what;
        float speed;
        std::vector<Walk> walks;
        std::vector<glm::vec3> standing;  // characters standing still, arrived
    };
    const std::vector<Case> cases = {
        {"alone through the aisle", 1.0f, {{{-8, 0, 0}, {8, 0, 0}}}, {}},
        {"face to face in the aisle, walking",
         1.0f,
         {{{-8, 0, 0}, {8, 0, 0}}, {{8, 0, 0}, {-8, 0, 0}}},
         {}},
        {"face to face in the aisle, running",
         4.0f,
         {{{-8, 0, 0}, {8, 0, 0}}, {{8, 0, 0}, {-8, 0, 0}}},
         {}},
        {"past a seated one, on through the aisle", 1.0f, {{{-8, 0, 0}, {8, 0, 0}}}, {{-1, 0, 0}}},
        {"past a seated one to a seat further along",
         1.0f,
         {{{-8, 0, 0}, {2.5f, 0, 0}}},
         {{-1, 0, 0}}},
        {"two walkers making for the same door",
         1.0f,
         {{{-4, 0, 4}, {-2, 0, 9}}, {{4, 0, 4}, {2, 0, 9}}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<NavMeshAgent*> walkers, standing;
        std::vector<glm::vec3> standsAt;
        for (glm::vec3 at : c.standing) {
            standing.push_back(Agent(at, 0.0f));
            standsAt.push_back(standing.back()->transform().position());
        }
        for (const Walk& w : c.walks)
            walkers.push_back(Agent(w.from, c.speed));
        Run(0.1f);
        for (std::size_t i = 0; i < walkers.size(); ++i)
            ASSERT_TRUE(walkers[i]->SetDestination(c.walks[i].to));
        Run(25.0f);
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            EXPECT_LT(Level(walkers[i]->transform().position(), c.walks[i].to), 0.5f)
                << "walker " << i << " stopped at (" << walkers[i]->transform().position().x << ", "
                << walkers[i]->transform().position().z << ")";
            EXPECT_EQ(walkers[i]->stuckRecoveries(), 0) << "walker " << i;
        }
        for (std::size_t i = 0; i < standing.size(); ++i)
            EXPECT_EQ(standing[i]->transform().position(), standsAt[i])
                << "the seated one is not moved from its seat";
        for (NavMeshAgent* a : walkers)
            scene.Destroy(&a->gameObject());
        for (NavMeshAgent* a : standing)
            scene.Destroy(&a->gameObject());
        engine.Tick(1.0f / 60.0f);
    }
}
