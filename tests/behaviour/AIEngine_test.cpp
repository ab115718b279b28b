/*
 * Moves characters over the test floor and checks AIEngine's node, its agent's speed, the
 * animator's values and the final pose. A test places a character, sets target, speed and flags,
 * enters a node and runs frames. GotoMove ends in Goal, Stop and Reaction time out to Normal, and
 * Follow and Chase react to the distance to the player. Tests that loop over cases destroy each
 * character, so that it does not crowd the next.
 */
#include "tests/behaviour/MoveFixture.h"

using namespace vornet;

TEST_F(MoveTest, GotoMoveWithoutTargetArrivesNextFrameAndReportsOnce) {
    AIEngine* ai = Character({0, 0, 0});
    ai->SetNode(Node::GotoMove);
    EXPECT_EQ(ai->GetNode(), Node::GotoMove);
    // With no target there is nothing to walk to, so one frame is enough to count as arrived.
    Run(kDt);
    EXPECT_EQ(ai->GetNode(), Node::Goal);
    EXPECT_TRUE(ai->GoalTrigger());
    // Reading the trigger clears it, so a caller that asks twice for one arrival gets true only
    // once.
    EXPECT_FALSE(ai->GoalTrigger());
    Run(0.5f);
    EXPECT_FALSE(ai->GoalTrigger()) << "standing at the goal reports nothing more";

    // A new errand re-arms the report, and so does setting Goal by hand.
    ai->SetNode(Node::GotoMove);
    Run(kDt);
    EXPECT_TRUE(ai->GoalTrigger());
    // The node is already Goal here; setting it again still arms the report.
    ai->SetNode(Node::Goal);
    EXPECT_TRUE(ai->GoalTrigger());
    EXPECT_FALSE(ai->GoalTrigger());
}

TEST_F(MoveTest, ArrivalIsStrictlyInsideHalfAUnit) {
    struct Case {
        float gap;
        // The comparison is strict: a gap of exactly 0.5 keeps walking and 0.49 arrives.
        Node after;
    } cases[] = {{0.5f, Node::GotoMove}, {0.49f, Node::Goal}, {0.0f, Node::Goal}};
    for (const Case& c : cases) {
        AIEngine* ai = Character({0, 0, 0});
        ai->SetTargetObj(Place({c.gap, 0, 0}));
        ai->SetSpeed(0.0f);  // it must not walk the gap
        ai->SetNode(Node::GotoMove);
        Run(kDt);
        EXPECT_EQ(ai->GetNode(), c.after) << "gap " << c.gap;
        scene.Destroy(&ai->gameObject());
    }
}

TEST_F(MoveTest, WalksToTheTargetAndSnapsOntoItOrSits) {
    for (bool sit : {false, true}) {
        AIEngine* ai = Character({-10, 0, -10});
        eng::GameObject* seat = Place({10, 0, 8}, 90.0f);
        ai->SetSitFlag(sit);
        ai->SetPosFlag(true);
        ai->SetTargetObj(seat);
        ai->SetSpeed(4.0f);
        ai->SetNode(Node::GotoMove);
        Run(0.5f);
        eng::anim::Animator* anim = AnimatorOf(ai);
        EXPECT_EQ(anim->GetFloat("speed"), 4.0f) << "the animator's speed is the errand's speed";
        EXPECT_EQ(ai->gameObject().GetComponent<eng::NavMeshAgent>()->speed(), 4.0f);
        // The way is 20 by 18 units, about 26.9 in all, which takes some 6.7 s at speed 4. The
        // rest is margin for getting under way and steering.
        Run(10.0f);
        ASSERT_EQ(ai->GetNode(), Node::Goal);
        EXPECT_TRUE(ai->GoalTrigger());
        const eng::Transform& t = ai->transform();
        // Exact equality holds only because of the snap: arrival alone would leave the character
        // up to half a unit away.
        EXPECT_EQ(t.position(), seat->transform().position()) << "snapped onto the place";
        EXPECT_NEAR(Yaw(t), 90.0f, 0.01f);
        EXPECT_EQ(anim->GetFloat("speed"), 0.0f);
        EXPECT_EQ(anim->GetBool("sit"), sit);
        EXPECT_EQ(anim->GetBool("SitTrigger"), sit);
        EXPECT_EQ(ai->gameObject().GetComponent<eng::NavMeshAgent>()->speed(), 0.0f);
        scene.Destroy(&ai->gameObject());
    }
}

TEST_F(MoveTest, WithoutSnapTheCharacterStopsWhereItArrived) {
    AIEngine* ai = Character({-10, 0, 0});
    eng::GameObject* spot = Place({10, 0, 0});
    ai->SetPosFlag(false);
    ai->SetTargetObj(spot);
    ai->SetSpeed(2.0f);
    ai->SetNode(Node::GotoMove);
    // Twenty units at speed 2 take about 10 s, so 15 s is ample.
    Run(15.0f);
    ASSERT_EQ(ai->GetNode(), Node::Goal);
    const float d = glm::distance(ai->transform().position(), spot->transform().position());
    EXPECT_LT(d, 0.5f);
    EXPECT_GT(d, 0.0f) << "not put onto the place";
}

TEST_F(MoveTest, ReachesAPlaceBetweenNeighboursAlreadySeated) {
    // A bench of places 1 m apart along the floor's edge, a little off the navmesh's eroded
    // edge, with both neighbours of the free one seated: the crowd holds a walker off them,
    // short of the arrival radius, unless it steps the last metre itself.
    constexpr float kEdge = 30.1f;
    // The neighbours go first and need under a second for their 3 m, so both are seated after the
    // 3 s run and the walker meets them as fixed obstacles.
    for (float z : {-1.0f, 1.0f}) {
        AIEngine* seated = Character({kEdge - 3.0f, 0, z});
        seated->SetTargetObj(Place({kEdge, 0, z}));
        seated->SetSpeed(4.0f);
        seated->SetNode(Node::GotoMove);
    }
    Run(3.0f);
    AIEngine* ai = Character({kEdge - 8.0f, 0, 0});
    // Far from the player, the walker steers with the cheap avoidance.
    ai->chooseAvoidance = false;
    // The automatic choice is switched off first, or the next frame could replace this quality
    // according to the player's distance.
    ai->gameObject().GetComponent<eng::NavMeshAgent>()->SetAvoidanceQuality(ai->farQuality);
    eng::GameObject* place = Place({kEdge, 0, 0});
    ai->SetSitFlag(true);
    ai->SetTargetObj(place);
    ai->SetSpeed(4.0f);
    ai->SetNode(Node::GotoMove);
    Run(8.0f);
    ASSERT_EQ(ai->GetNode(), Node::Goal) << "still " << ai->GetTargetDistance() << " m short";
    EXPECT_EQ(ai->transform().position(), place->transform().position());
}

TEST_F(MoveTest, StopAndReactionFallBackToNormalAfterOneSecond) {
    for (Node n : {Node::Stop, Node::Reaction}) {
        AIEngine* ai = Character({0, 0, 0});
        player->transform().SetPosition({5, 0, 0});  // to the right
        ai->SetNode(n);
        // The two runs end at 0.95 s and 1.05 s, one on each side of the one-second limit.
        Run(0.95f);
        EXPECT_EQ(ai->GetNode(), n) << EnumName(n);
        Run(0.1f);
        EXPECT_EQ(ai->GetNode(), Node::Normal) << EnumName(n);
        // Yaw 0 faces +z and 90 faces +x, where the player stands.
        const float yaw = Yaw(ai->transform());
        if (n == Node::Reaction)
            EXPECT_NEAR(yaw, 90.0f, 2.0f) << "turned to face the player";
        else
            EXPECT_NEAR(yaw, 0.0f, 0.01f) << "Stop does not turn";
        scene.Destroy(&ai->gameObject());
        // Lets the destroyed character leave the scene before the next one is put on the same
        // spot.
        Run(kDt);
    }
}

TEST_F(MoveTest, FollowRunsWalksBrisklyOrStandsByDistance) {
    struct Case {
        float distance, speed;
    } cases[] = {{12, 4}, {5, 2}, {3, 0}, {2, 0}};
    for (const Case& c : cases) {
        AIEngine* ai = Character({0, 0, 0});
        player->transform().SetPosition({c.distance, 0, 0});
        ai->SetNode(Node::Follow);
        // A single frame sets the speed and leaves the follower practically where it was, so the
        // distance can still be compared with the one given.
        Run(kDt);
        auto* agent = ai->gameObject().GetComponent<eng::NavMeshAgent>();
        EXPECT_EQ(agent->speed(), c.speed) << "at " << c.distance;
        EXPECT_EQ(AnimatorOf(ai)->GetFloat("speed"), c.speed) << "at " << c.distance;
        EXPECT_NEAR(ai->GetTargetDistance(), c.distance, 0.01f);
        if (c.speed == 0) {
            Run(1.0f);
            EXPECT_NEAR(Yaw(ai->transform()), 90.0f, 2.0f) << "faces the player at " << c.distance;
        }
        scene.Destroy(&ai->gameObject());
        Run(kDt);
    }
}

TEST_F(MoveTest, FollowDoesNothingWithoutAPlayer) {
    AIEngine* ai = Character({0, 0, 0});
    scene.Destroy(player);
    // The player is gone only after a frame, so this must pass before Follow is entered.
    Run(kDt);
    ai->SetNode(Node::Follow);
    Run(0.5f);
    EXPECT_EQ(ai->GetNode(), Node::Follow);
    EXPECT_EQ(AnimatorOf(ai)->GetFloat("speed"), 0.0f);
    EXPECT_EQ(ai->transform().position(), glm::vec3(0.0f));
}

// Strikes counted over time with the player standing within range.
TEST_F(MoveTest, ChaseStrikesAfterTheWindUpThenEveryPauseAndWindUp) {
    AIEngine* ai = Character({0, 0, 0});
    player->transform().SetPosition({0, 0, 0.8f});
    // A range of 1.0 and two waits of 0.5 s. The first strike needs one wait and each later one
    // needs both, so strikes fall near 0.5, 1.5 and 2.5 s.
    ai->SetAttackDistance(1.0f, 0.5f, 0.5f);
    ai->SetNode(Node::Chase);
    // Each strike is taken off the animator as the strike animation would take it.
    eng::anim::Animator* anim = AnimatorOf(ai);
    int strikes = 0;
    // Returns the running total, not the strikes of this call. Adding 0.5 rounds to the nearest
    // frame, so 0.45 s is 27 frames even if the product comes out slightly below.
    auto run = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) {
            engine.Tick(kDt);
            if (anim->GetBool("SlashTrigger")) ++strikes;
            // Cleared after every frame; a trigger left set would be counted again on the next
            // one.
            anim->ResetTrigger("SlashTrigger");
        }
        return strikes;
    };
    // The calls end at 0.45, 0.55, 1.45, 1.6 and 2.6 s, closing in on each expected strike from
    // both sides.
    EXPECT_EQ(run(0.45f), 0);
    EXPECT_EQ(run(0.1f), 1) << "first strike about 0.5 s after coming into range";
    EXPECT_EQ(run(0.9f), 1);
    EXPECT_EQ(run(0.15f), 2) << "then one about every second";
    EXPECT_EQ(run(1.0f), 3);
    EXPECT_EQ(ai->gameObject().GetComponent<eng::NavMeshAgent>()->speed(), 0.0f);

    // Out of range it runs after the player; a dead player is left alone.
    player->transform().SetPosition({0, 0, 8});
    Run(kDt);
    EXPECT_EQ(ai->gameObject().GetComponent<eng::NavMeshAgent>()->speed(), 4.0f);
    // Leaving the range drops the time gathered so far, so a player who returns faces a full wait
    // before the next strike.
    EXPECT_EQ(Fields(*ai)["count"], 0.0f);
    ai->playerDead = [] { return true; };
    player->transform().SetPosition({0, 0, 0.8f});
    // Three seconds in range would bring more strikes from a live chase; the total stays at 3.
    EXPECT_EQ(run(3.0f), 3);
    // The 4 is left over from running after the player. A live chase in range would have set it to
    // 0, as it did above.
    EXPECT_EQ(ai->gameObject().GetComponent<eng::NavMeshAgent>()->speed(), 4.0f)
        << "the frame is skipped: nothing changes";
}

TEST_F(MoveTest, LookPlayerTurnsAboutTheVerticalAtFrameTimeTimesSpeed) {
    AIEngine* ai = Character({0, 0, 0});
    // LookPlayer scales its turn by the last frame's time, so a frame of known length has to run
    // first.
    engine.Tick(0.1f);
    // A point to the right and high above: the turn stays level, 0.1 s x 4 = 40 % of 90.
    ai->LookPlayer({10, 7, 0}, 4.0f);
    const eng::Transform& t = ai->transform();
    EXPECT_NEAR(Yaw(t), 36.0f, 0.5f);
    // The target is 7 units up, yet up and forward show no tilt: its height is left out of the
    // turn.
    EXPECT_NEAR(t.up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(t.forward().y, 0.0f, 1e-4f);
}

TEST_F(MoveTest, AvoidanceQualityFollowsTheDistanceToThePlayer) {
    struct Case {
        float distance;
        // Nearer characters get the higher level. It falls from 3 to 1 with distance and is the
        // same at 60 and 100.
        int level;
    } cases[] = {{10, 3}, {30, 2}, {60, 1}, {100, 1}};
    for (const Case& c : cases) {
        AIEngine* ai = Character({0, 0, 0});
        player->transform().SetPosition({0, 0, c.distance});
        Run(kDt);
        EXPECT_EQ(ai->gameObject().GetComponent<eng::NavMeshAgent>()->avoidanceQuality(), c.level)
            << "at " << c.distance;
        scene.Destroy(&ai->gameObject());
        Run(kDt);
    }
}
