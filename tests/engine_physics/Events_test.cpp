/*
 * Moves colliders about and checks which trigger and collision events the Recorder components on
 * both partners receive. Objects are placed through their transforms and the world is then
 * stepped, since entering and staying are found during a step. Counts run on over a whole test, so
 * a later expectation includes what earlier moves produced.
 */
#include "PhysicsFixture.h"

using namespace eng;

namespace {

// A trigger zone at the origin and a small sphere moved by setting its transform, as game code
// moves the player and the characters.
struct TriggerTest : PhysicsTest {
    GameObject* zone = nullptr;
    GameObject* mover = nullptr;
    Recorder* zoneRec = nullptr;
    Recorder* moverRec = nullptr;
    void SetUp() override {
        zone = Box("zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        zoneRec = zone->AddComponent<Recorder>();
        mover = scene.CreateGameObject("mover");
        mover->transform().SetPosition({-5, 0, 0});
        mover->AddComponent<SphereCollider>()->SetRadius(0.25f);
        moverRec = mover->AddComponent<Recorder>();
        // Steps once with the mover outside, so the first MoveTo is a real move and the records
        // start empty.
        Step();
    }
    void MoveTo(float x) {
        mover->transform().SetPosition({x, 0, 0});
        Step();
    }
};

}  // namespace

TEST_F(TriggerTest, EnterStayExitOncePerStepOnBothObjects) {
    MoveTo(0.0f);
    EXPECT_EQ(zoneRec->events, (std::vector<std::string>{"enter:mover"}));
    EXPECT_EQ(moverRec->events, (std::vector<std::string>{"enter:zone"}));
    // Standing still inside: one stay per step, also with several steps in one frame.
    Step(2);
    // A frame of 0.06 s holds three fixed steps of 0.02 s. With the two steps before it that makes
    // five stays; the step that entered gave none.
    engine.Tick(0.06f);
    EXPECT_EQ(zoneRec->Count("stay:mover"), 5);
    EXPECT_EQ(moverRec->Count("stay:zone"), 5);
    MoveTo(5.0f);
    EXPECT_EQ(zoneRec->Count("exit:mover"), 1);
    EXPECT_EQ(moverRec->Count("exit:zone"), 1);
    Step(3);
    // One enter, five stays and one exit make seven.
    EXPECT_EQ(zoneRec->events.size(), 7u) << "nothing after the exit";
    EXPECT_EQ(zoneRec->Count("enter:mover"), 1);
}

TEST_F(TriggerTest, DisablingAColliderExitsAtOnceAndReenablingEntersAgain) {
    MoveTo(0.0f);
    mover->GetComponent<SphereCollider>()->SetEnabled(false);
    // No step has run since the collider was disabled, so the exit must come from within
    // SetEnabled itself.
    EXPECT_EQ(zoneRec->Count("exit:mover"), 1);
    EXPECT_EQ(moverRec->Count("exit:zone"), 1);
    Step(2);
    EXPECT_EQ(zoneRec->Count("stay:mover"), 0);
    mover->GetComponent<SphereCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(zoneRec->Count("enter:mover"), 2);
}

TEST_F(TriggerTest, DeactivatingOrDestroyingTheObjectExits) {
    MoveTo(0.0f);
    mover->SetActive(false);
    // Deactivating the object reports the exit at once as well, before the next step.
    EXPECT_EQ(zoneRec->Count("exit:mover"), 1);
    mover->SetActive(true);
    Step();
    EXPECT_EQ(zoneRec->Count("enter:mover"), 2);
    scene.Destroy(mover);
    // The mover is still present while this frame steps, which gives one stay before the exit.
    Step();  // destruction happens at the end of this frame
    EXPECT_EQ(zoneRec->Count("exit:mover"), 2);
    Step(2);
    EXPECT_EQ(zoneRec->Count("stay:mover"), 1) << "one stay in the frame before destruction";
}

TEST_F(TriggerTest, LayerMatrixAndDisabledComponentsAreRespected) {
    moverRec->SetEnabled(false);
    MoveTo(0.0f);
    EXPECT_TRUE(moverRec->events.empty()) << "disabled components get no callbacks";
    EXPECT_EQ(zoneRec->Count("enter:mover"), 1);
    MoveTo(5.0f);
    // The pair is switched off while the mover is outside, so no contact is open when the rule
    // changes. The count of one below is the enter from the first visit.
    world.layers().Set(0, 3, false);
    mover->SetLayer(3);
    MoveTo(0.0f);
    EXPECT_EQ(zoneRec->Count("enter:mover"), 1) << "layers 0 and 3 do not collide";
}

TEST_F(PhysicsTest, KinematicCapsuleHitsStaticBoxOnce) {
    GameObject* wall = Box("wall", {0, 1, 3}, {4, 2, 0.5f});
    auto* wallRec = wall->AddComponent<Recorder>();
    GameObject* player = scene.CreateGameObject("player");
    player->transform().SetPosition({0, 0, 0});
    player->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* cap = player->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.4f);
    cap->SetHeight(1.8f);
    // With a height of 1.8 this centre puts the capsule's foot at the object's origin, so the
    // player stands on y=0.
    cap->SetCenter({0, 0.9f, 0});
    auto* rec = player->AddComponent<Recorder>();
    for (int i = 0; i < 60; ++i) {
        player->transform().Translate({0, 0, 0.1f});  // walks into and through the wall
        Step();
        // The wall's near face is at z=2.75 and the capsule reaches 0.4 ahead, so contact begins
        // at about z=2.35. Stopping just past 2.6 leaves the two overlapping, and the five steps
        // that follow must not report a second collision.
        if (player->transform().position().z > 2.6f) break;
    }
    Step(5);
    EXPECT_EQ(rec->Count("collide:wall"), 1);
    EXPECT_EQ(wallRec->Count("collide:player"), 1);
    EXPECT_LT(rec->lastNormal.z, -0.5f) << "the normal points back toward the player";
    EXPECT_FLOAT_EQ(player->transform().position().y, 0.0f) << "a kinematic body is not pushed";
}

// A walker that keeps out of the level's contacts passes a wall unseen, yet still enters the
// zones and meets the other walkers; turned back on, the same wall meets it again.
TEST_F(PhysicsTest, WalkerWithoutLevelContactsSkipsOnlyFixedSolids) {
    GameObject* wall = Box("wall", {0, 1, 3}, {4, 2, 0.5f});
    auto* wallRec = wall->AddComponent<Recorder>();
    GameObject* zone = Box("zone", {0, 1, 6}, {4, 2, 1});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject* other = scene.CreateGameObject("other");
    other->transform().SetPosition({0, 0, 9.5f});
    other->AddComponent<CapsuleCollider>()->SetCenter({0, 0.9f, 0});
    GameObject* walker = scene.CreateGameObject("walker");
    auto* cap = walker->AddComponent<CapsuleCollider>();
    cap->SetCenter({0, 0.9f, 0});
    cap->SetLevelContacts(false);
    auto* rec = walker->AddComponent<Recorder>();
    // This step runs with the other capsule at 9.5, so the change to 9.4 is a move and not its
    // starting place.
    Step();
    other->transform().SetPosition({0, 0, 9.4f});  // moved once, it is a walker too
    auto walk = [&](float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            walker->transform().Translate({0, 0, step});
            Step();
        }
    };
    // Ten units in all: past the wall around z=3 and the zone around z=6, up to the capsule at
    // 9.4. The way back covers the same ground, so the setting is what differs at the wall.
    walk(0.1f, 100);  // through the wall and the zone, into the other walker
    EXPECT_EQ(rec->Count("collide:wall"), 0);
    EXPECT_EQ(wallRec->Count("collide:walker"), 0);
    EXPECT_EQ(rec->Count("enter:zone"), 1) << "triggers still see it";
    EXPECT_EQ(rec->Count("collide:other"), 1) << "walkers still meet";
    cap->SetLevelContacts(true);
    walk(-0.1f, 100);
    EXPECT_EQ(rec->Count("collide:wall"), 1);
    EXPECT_EQ(wallRec->Count("collide:walker"), 1);
}

TEST_F(PhysicsTest, DynamicBodyFallsRestsAndCollidesOnce) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>()->SetMass(2.0f);
    auto* rec = crate->AddComponent<Recorder>();
    Step(150);
    // The floor's top is at y=0 and the crate is 1 high, so its centre comes to rest at 0.5. The
    // 150 steps are 3 s, time enough to fall and settle.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(rec->Count("collide:floor"), 1);
    // A collider without a Rigidbody has none attached, and the crate still reports hitting it.
    EXPECT_EQ(floor->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // Game code may still teleport a dynamic body.
    crate->transform().SetPosition({3, 2, 0});
    Step();
    EXPECT_NEAR(crate->transform().position().x, 3.0f, 1e-3f);
    // Sinking below 2 after one step shows that gravity acts on the body again, though it had been
    // resting.
    EXPECT_LT(crate->transform().position().y, 2.0f);
}
