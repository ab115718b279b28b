/*
 * Checks a breakable fixed joint and two kinds of vehicle by driving them through fixed physics
 * steps. The joint tests pull a ball or move the box that holds it, then read the load, the break
 * callback and where the ball ended up. The vehicle tests set an input once, let it act over many
 * steps and read speed, pose and ground contact.
 */
#include "PhysicsFixture.h"

using namespace eng;

namespace {

// A 1 kg ball held by a fixed joint to a kinematic grab box, as the player's grab does, with
// break limits of 45.
struct JointTest : PhysicsTest {
    GameObject* ball = nullptr;
    FixedJoint* joint = nullptr;
    int breaks = 0;
    void SetUp() override {
        // Without gravity the ball has no weight, so the load on the joint comes from the pull or
        // from moving the box.
        world.SetGravity({0, 0, 0});
        GameObject* grab = scene.CreateGameObject("grabBox");
        grab->transform().SetPosition({0, 1, 1});
        grab->AddComponent<Rigidbody>()->SetKinematic(true);
        grab->AddComponent<SphereCollider>()->SetTrigger(false);
        grab->SetLayer(2);
        ball = scene.CreateGameObject("ball");
        ball->transform().SetPosition({0, 1, 0});
        ball->AddComponent<Rigidbody>()->SetMass(1.0f);
        ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
        // Takes contacts between ball and box out of play, so the joint alone links them.
        world.layers().Set(0, 2, false);
        joint = ball->AddComponent<FixedJoint>();
        joint->SetConnectedBody(grab->GetComponent<Rigidbody>());
        joint->breakForce = 45.0f;
        joint->breakTorque = 45.0f;
        joint->onBreak = [this](FixedJoint&) { ++breaks; };
    }
    // The force is added anew before each step, which keeps the pull constant over the whole run.
    void Pull(float force, int steps) {
        for (int i = 0; i < steps; ++i) {
            ball->GetComponent<Rigidbody>()->AddForce({force, 0, 0});
            Step();
        }
    }
};

}  // namespace

TEST_F(JointTest, HoldsUnderASmallPull) {
    Pull(20.0f, 50);
    EXPECT_FALSE(joint->broken());
    EXPECT_EQ(breaks, 0);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 0.05f);
    EXPECT_GT(joint->currentForce(), 10.0f) << "the joint carries the pull";
    EXPECT_LT(joint->currentForce(), 45.0f);
}

TEST_F(JointTest, BreaksAboveItsLimitAndGoesAway) {
    // The joint is removed when it breaks, which leaves the raw pointer dangling; the handle can
    // still be asked whether it is there.
    Handle<FixedJoint> h(joint);
    Pull(80.0f, 3);
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(h) << "the broken joint is removed";
    // Set free, a 1 kg ball under a force of 80 covers about 6 units in these 0.4 s, far more than
    // the 0.3 asked for. The callback must not fire again.
    Pull(80.0f, 20);
    EXPECT_GT(ball->transform().position().x, 0.3f) << "nothing holds the ball any more";
    EXPECT_EQ(breaks, 1);
}

TEST_F(JointTest, FollowsTheGrabBoxAndEndsWhenItIsDestroyed) {
    GameObject* grab = scene.Find("grabBox");
    // 200 moves of 0.005 add up to 1 unit. The 25 steps afterwards let the ball catch up before
    // its place is checked.
    for (int i = 0; i < 200; ++i) {
        grab->transform().Translate({0.005f, 0, 0});  // the player walks with the grab box
        Step();
    }
    Step(25);
    EXPECT_EQ(breaks, 0);
    EXPECT_NEAR(ball->transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(ball->transform().position().z, 0.0f, 0.05f);
    scene.Destroy(grab);
    Step(2);
    // Losing the connected body is reported through onBreak too, although no limit was exceeded.
    EXPECT_EQ(breaks, 1);
}

namespace {

struct VehicleTest : PhysicsTest {
    GameObject* MakeVehicle(bool motorcycle) {
        Box("road", {0, -0.5f, 0}, {40, 1, 400});
        GameObject* v = scene.CreateGameObject("vehicle");
        v->transform().SetPosition({0, 0.8f, 0});
        v->AddComponent<Rigidbody>()->SetMass(motorcycle ? 200.0f : 1000.0f);
        v->AddComponent<BoxCollider>()->SetSize(motorcycle ? glm::vec3{0.5f, 0.6f, 1.8f}
                                                           : glm::vec3{1.8f, 0.6f, 4.0f});
        // Raises the box so that its underside is level with the object's origin, 0.8 above the
        // road at the start, which leaves room for the suspension below.
        v->GetComponent<BoxCollider>()->SetCenter({0, 0.3f, 0});
        if (motorcycle)
            v->AddComponent<MotorcycleController>();
        else
            v->AddComponent<CarController>();
        return v;
    }
    // Asks for the base type, so one call serves car and motorcycle. The result is dereferenced
    // unchecked, so the object must come from MakeVehicle.
    VehicleControl& Control(GameObject* v) { return *v->GetComponent<Vehicle>(); }
};

}  // namespace

TEST_F(VehicleTest, CarAcceleratesBrakesToAStopAndJumps) {
    GameObject* car = MakeVehicle(false);
    VehicleControl& c = Control(car);
    Step(50);  // settle on the suspension
    EXPECT_TRUE(c.grounded());
    // The first value drives, the second brakes and the third steers. The input holds until it is
    // set again.
    c.SetInput({1.0f, 0.0f, 0.0f, false});
    Step(150);
    const float speed = c.forwardSpeed();
    EXPECT_GT(speed, 3.0f);
    EXPECT_GT(car->transform().position().z, 5.0f) << "forward is +Z";
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f) << "no steering, no drift";
    c.SetInput({0.0f, 1.0f, 0.0f, true});
    Step(250);
    EXPECT_NEAR(c.forwardSpeed(), 0.0f, 0.1f);
    // The car is almost at rest by now, so the upward speed five steps later comes from the jump.
    c.OnJump();
    Step(5);
    EXPECT_GT(car->GetComponent<Rigidbody>()->velocity().y, 1.0f);
    EXPECT_FALSE(c.grounded());
}

TEST_F(VehicleTest, MotorcycleStaysUprightWhileSteering) {
    GameObject* bike = MakeVehicle(true);
    VehicleControl& c = Control(bike);
    c.SetInput({1.0f, 0.0f, 0.6f, false});
    Step(200);
    EXPECT_GT(std::abs(c.forwardSpeed()), 2.0f);
    // A dot product of 0.98 allows a lean of about 11 degrees from upright.
    EXPECT_GT(glm::dot(bike->transform().up(), glm::vec3(0, 1, 0)), 0.98f);
    EXPECT_GT(bike->transform().position().x, 1.0f) << "positive steering turns right (+X)";
}
