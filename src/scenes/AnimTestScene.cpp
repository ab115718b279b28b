/*
 * Builds a small stage that exercises the animation system and drives it from the clock.
 * BuildAnimTest loads the rig and its controller and wires up the hand target, the gaze and the
 * tail. After that the driver on the rig feeds the animator a speed each frame and moves the rig
 * to match, while animation events come back to it through the event table.
 */
#include "src/scenes/AnimTestScene.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SpringBone.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tools/animfixture/RigFixtures.h"

namespace vornet::scenes {

namespace {

// Speed over a 16 s cycle: stand, walk, run, slow down again.
float SpeedAt(float t) {
    // The pieces meet without a jump: 0.75 at 3 s, 2.75 at 8 s, 2 at 13 s, and 0 from 14 s until
    // the cycle starts again.
    const float c = std::fmod(t, 16.0f);
    if (c < 2) return 0.0f;
    if (c < 4) return 1.5f * (c - 2) / 2;
    if (c < 7) return 1.5f;
    if (c < 9) return 1.5f + 2.5f * (c - 7) / 2;
    if (c < 12) return 4.0f;
    if (c < 14) return 4.0f * (14 - c) / 2;
    return 0.0f;
}

// On the rig: drives the animator's parameters, walks it round a circle at the animated
// speed, waves every five seconds and counts the events that come back.
class AnimTestDriver : public eng::Component {
  public:
    eng::Handle<eng::GameObject> ball;
    int footSteps = 0;
    int waves = 0;
    float angle = 0.0f;

    void Awake() override {
        // The handlers are bound by name, so these strings must match the event names in the
        // animation clips for the counters to move.
        auto& table = eng::anim::AnimationEventTable::On(gameObject());
        table.Add(this, "FootStep", &AnimTestDriver::FootStep);
        table.Add(this, "Waved", &AnimTestDriver::Waved);
    }
    void FootStep(int) { ++footSteps; }
    void Waved(std::string_view) { ++waves; }

    void Update() override {
        auto* a = GetComponent<eng::anim::Animator>();
        if (!a) return;
        const float t = float(time().time);
        const float speed = SpeedAt(t);
        a->SetFloat("speed", speed);
        // True in the one frame that crosses a multiple of five seconds: from 4.99 to 5.01 the
        // floor goes from 0 to 1. This works at any frame rate, where testing for an exact time
        // would miss.
        if (std::floor(t / 5.0f) != std::floor((t - time().deltaTime) / 5.0f))
            a->SetTrigger("WaveTrigger");
        constexpr float kRadius = 3.0f;
        // Distance over radius gives the angle, so the rig covers the ground at the same speed the
        // animator is told. At 1.5 it turns half a radian per second.
        angle += speed / kRadius * time().deltaTime;
        // Walking clockwise seen from above: facing along the circle's tangent.
        transform().SetPosition({kRadius * std::sin(angle), 0, kRadius * std::cos(angle)});
        // At angle 0 the rig stands at z = 3 and moves towards +x, so it needs a quarter turn on
        // top of the angle.
        transform().SetRotation(glm::angleAxis(angle + glm::half_pi<float>(), glm::vec3(0, 1, 0)));
        if (eng::GameObject* b = ball.get()) {
            // The left hand reaches for a ball that bobs beside the rig, on and off.
            b->transform().SetLocalPosition({-0.45f, 1.0f + 0.25f * std::sin(t * 2.0f), 0.3f});
            // The clamp makes the hand rest at both ends: the weight is 0 while the sine is below
            // -1/3 and 1 while it is above 1/3, with a blend between.
            a->SetIkPositionWeight(eng::anim::IkGoal::LeftHand,
                                   std::clamp(1.5f * std::sin(t * 0.7f) + 0.5f, 0.0f, 1.0f));
        }
    }
    void Inspect(eng::Inspector& in) const override {
        in.Field("footSteps", footSteps);
        in.Field("waves", waves);
        in.Field("speed", SpeedAt(float(time().time)));
    }
};

}  // namespace

void BuildAnimTest(eng::Scene& s) {
    auto& sys = eng::anim::AnimationSystem::Of(s.engine());
    auto model = sys.models().LoadFromBytes("anim/AnimTestRig", fixtures::HumanoidGlb());
    auto controller = sys.LoadController("anim/AnimTestRig");

    auto* ground = s.CreateGameObject("Ground");
    ground->AddComponent<eng::MeshRenderer>(
        eng::primitives::Plane(20, 20),
        std::make_shared<eng::Material>("Ground", glm::vec4(0.45f, 0.6f, 0.4f, 1)));
    auto* cam = s.CreateGameObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    cam->transform().SetPosition({0, 3.0f, -6.8f});
    cam->transform().LookAt({0, 0.8f, 0});
    // The ground and camera already exist at this point, so a failed load still leaves a scene
    // that can be drawn.
    if (!model || !controller) {
        eng::log::Error("anim test: the rig or its controller is missing");
        return;
    }

    eng::GameObject* rig = eng::anim::Instantiate(s, *model, "Rig");
    auto* animator = rig->AddComponent<eng::anim::Animator>();
    // The driver finds this Animator on its own object and does nothing without it, so both must
    // be on the rig.
    animator->Setup(model, controller);
    auto* driver = rig->AddComponent<AnimTestDriver>();

    // A child of the rig, so the positions the driver sets are relative to the body and the ball
    // travels along.
    auto* ball = s.CreateGameObject("IkTarget", &rig->transform());
    ball->transform().SetLocalScale(glm::vec3(0.12f));
    ball->AddComponent<eng::MeshRenderer>(
        eng::primitives::Sphere(),
        std::make_shared<eng::Material>("Ball", glm::vec4(0.95f, 0.3f, 0.3f, 1)));
    driver->ball = ball;
    animator->SetIkTarget(eng::anim::IkGoal::LeftHand, ball);
    animator->SetLookAt(cam, 1.0f, 60.0f);

    // The rig must contain bones named Tail0 and Hips, since both results are used directly.
    auto* tail = rig->FindDeep("Tail0")->AddComponent<eng::anim::SpringBone>();
    auto* hips = rig->FindDeep("Hips");
    auto* body = hips->AddComponent<eng::anim::SpringCollider>();
    body->shape = eng::anim::SpringCollider::Shape::Capsule;
    body->radius = 0.16f;
    body->height = 0.3f;
    body->offset = {0, -0.2f, 0};
    // The capsule at the hips affects this spring because it is in the spring's list; it stops the
    // tail from swinging through the body.
    tail->colliders.emplace_back(body);
    tail->stiffness = 0.05f;
    eng::log::Info("anim test scene ready");
}

void RegisterAnimTestScene(eng::Engine& engine) {
    engine.scenes().Register("anim-test", [](eng::Scene& s) { BuildAnimTest(s); });
}

}  // namespace vornet::scenes
