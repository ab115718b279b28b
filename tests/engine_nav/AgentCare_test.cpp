/*
 * Checks how a navigation agent keeps its crowd record up to date and recovers when it makes no
 * headway. The fixture bakes one open floor, and the tests place agents on it, run frames and read
 * back crowd parameters, recovery counts and log lines.
 */
#include "tests/engine_nav/NavFixture.h"

using namespace eng;

namespace {

// A flat 40 x 40 floor.
struct AgentCare : testing_nav::NavFloorTest {
    void SetUp() override {
        NavGeometry g;
        g.AddBox({-20, -0.2f, -20}, {20, 0, 20});
        Bake(g, {}, "vornet-agent-care.nav");
    }
};

}  // namespace

TEST_F(AgentCare, JoinsTheCrowdWithItsOwnSizeAndSpeed) {
    NavMeshAgent* a = Agent({0, 0, 0}, {0.25f, 1.2f, 2.5f, 8.0f});
    // The pointer leads to the crowd's own record, so the later checks see changes through it
    // without a frame being run.
    const dtCrowdAgent* c = CrowdAgent({0, 0, 0});
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->params.radius, 0.25f) << "from the first moment, not at the next warp";
    EXPECT_FLOAT_EQ(c->params.height, 1.2f);
    a->SetDestination({10, 0, 0});
    EXPECT_FLOAT_EQ(c->params.maxSpeed, 2.5f);
    a->SetShape(0.5f, 1.7f);
    EXPECT_FLOAT_EQ(c->params.radius, 0.5f) << "a new shape reaches the crowd at once";
}

TEST_F(AgentCare, AStuckAgentPlansAnewThenIsPutBackOnTheMesh) {
    // Next to no acceleration: it wants to walk but makes no headway.
    NavMeshAgent* a = Agent({-10, 0, 0}, {0.4f, 1.8f, 3.0f, 0.01f});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    const auto mark = log::LastSeq();
    Run(2.5f);
    EXPECT_EQ(a->stuckRecoveries(), 0);
    // The first recovery must fall between 2.5 and 3.5 s. At 0.01 acceleration, 3 s gives at most
    // 0.045 m of travel, so the logged x still rounds to -10.0.
    Run(1.0f);
    EXPECT_EQ(a->stuckRecoveries(), 1);
    EXPECT_TRUE(log::ContainsSince(mark, "NavMeshAgent 'walker': stuck at (-10.0, "));
    EXPECT_TRUE(log::ContainsSince(mark, "planning anew"));
    Run(3.2f);
    EXPECT_EQ(a->stuckRecoveries(), 2);
    EXPECT_TRUE(log::ContainsSince(mark, "back onto the navmesh"));
    EXPECT_TRUE(a->hasPath()) << "still on its way after the recovery";
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(AgentCare, StandingOrArrivedAgentsAreNotStuck) {
    NavMeshAgent* idle = Agent({-10, 0, 5});
    NavMeshAgent* held = Agent({-10, 0, -5});
    held->SetDestination({10, 0, -5});
    held->SetSpeed(0.0f);  // told to stand (an arrived character)
    NavMeshAgent* walker = Agent({-10, 0, 0}, {0.4f, 1.8f, 4.0f});
    walker->SetDestination({0, 0, 0});
    // The walker needs about 2.5 s for its 10 m at speed 4, then rests far longer than the 3.5 s
    // within which a stuck agent is noticed.
    Run(10.0f);
    EXPECT_EQ(idle->stuckRecoveries(), 0);
    EXPECT_EQ(held->stuckRecoveries(), 0);
    EXPECT_EQ(walker->stuckRecoveries(), 0) << "standing at its destination is not stuck";
    EXPECT_LT(glm::distance(walker->transform().position(), glm::vec3(0, 0, 0)), 0.5f);
}
