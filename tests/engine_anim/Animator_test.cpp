#include "tests/engine_anim/AnimFixture.h"

using namespace eng;
using namespace eng::anim;
using animtest::AngleDegrees;
using animtest::EventLog;
using animtest::kArmController;

namespace {

float UpperAngle(Animator* a) {
    return AngleDegrees(a->gameObject().FindDeep("UpperArm")->transform().localRotation());
}

}  // namespace

TEST_F(AnimFixture, TriggerStartsOneCrossFadeAndIsConsumed) {
    Animator* a = MakeAnimated(kArmController);
    Run(0.2f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(), "Rest");
    a->SetTrigger("go");
    engine.Tick(0.05f);  // the transition starts at the end of this frame
    EXPECT_FALSE(a->GetBool("go")) << "taking the transition consumes the trigger";
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(a->CurrentStateName(), "Raise");
    // Halfway through the 0.5 s fade Raise is 0.25 s in (11.25 degrees) and weighs one half.
    Run(0.25f, 0.05f);
    EXPECT_NEAR(UpperAngle(a), 11.25f * 0.5f, 0.05f);
    Run(0.25f, 0.05f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_NEAR(UpperAngle(a), 22.5f, 0.05f) << "fade over: Raise alone, 0.5 s in";
    EXPECT_NEAR(a->NormalizedTime(), 0.25f, 1e-4);
}

TEST_F(AnimFixture, ExitTimeReturnsAndTheTriggerDoesNotFireTwice) {
    Animator* a = MakeAnimated(kArmController);
    a->SetTrigger("go");
    engine.Tick(0.05f);
    Run(1.9f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(), "Raise");
    Run(0.1f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(), "Rest") << "Raise leaves at its normalised time 1";
    Run(1.0f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(), "Rest") << "the spent trigger does not start Raise again";
    a->SetTrigger("go");
    a->ResetTrigger("go");
    Run(0.2f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(), "Rest");
}

TEST_F(AnimFixture, AnyStateTransitionCutsInAndDoesNotReenterItself) {
    Animator* a = MakeAnimated(kArmController);
    a->Play("Raise");
    Run(0.5f, 0.05f);
    a->SetBool("panic", true);
    engine.Tick(0.05f);
    EXPECT_EQ(a->CurrentStateName(), "Rest");
    EXPECT_FALSE(a->IsInTransition()) << "zero duration: at once";
    Run(0.5f, 0.05f);
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-3) << "Rest keeps playing while panic holds";
}

TEST_F(AnimFixture, EventsFireOncePerPassAcrossSteppedOverFramesAndLoops) {
    Animator* a = MakeAnimated(kArmController);
    auto* log = a->gameObject().AddComponent<EventLog>();
    // Rest loops every second with its tick at 0.5 s: 0.3 s frames step over it, and 3.3 s
    // pass it at 0.5, 1.5 and 2.5.
    Run(3.3f, 0.3f);
    EXPECT_EQ(log->Count("RestTick:7"), 3);
    // A frame ending exactly on the event fires it once, not again on the next frame.
    Animator* b = MakeAnimated(kArmController, "Arm2");
    auto* log2 = b->gameObject().AddComponent<EventLog>();
    Run(0.75f, 0.25f);
    EXPECT_EQ(log2->Count("RestTick:7"), 1);
    // Raise's hit at 1.5 s, stepped over by 0.4 s frames, fires once with its text.
    a->Play("Raise");
    Run(2.0f, 0.4f);
    EXPECT_EQ(log->Count("Hit:strong"), 1);
}

TEST_F(AnimFixture, StateFadedOutBeforeItsEventFiresNothing) {
    Animator* a = MakeAnimated(kArmController);
    auto* log = a->gameObject().AddComponent<EventLog>();
    a->Play("Raise");
    Run(1.2f, 0.1f);
    // The fade back lasts past Raise's 1.5 s mark; a source state fires nothing while it fades.
    a->CrossFade("Rest", 0.6f);
    Run(1.0f, 0.1f);
    EXPECT_EQ(log->Count("Hit:strong"), 0);
    EXPECT_EQ(a->CurrentStateName(), "Rest");
}

TEST_F(AnimFixture, CulledOrInactiveCharacterRunsItsStateMachineWithoutPose) {
    auto& sys = AnimationSystem::Of(engine);
    auto model = sys.models().LoadFromBytes("test/Humanoid", vornet::fixtures::HumanoidGlb());
    auto controller = sys.LoadController("anim/AnimTestRig");
    ASSERT_TRUE(model && controller);
    GameObject* rig = Instantiate(scene(), *model, "Rig");
    auto* a = rig->AddComponent<Animator>();
    a->Setup(model, controller);  // culled when unseen: nothing draws in a headless run
    GameObject* leg = rig->FindDeep("LeftUpperLeg");
    a->SetFloat("speed", 1.5f);
    a->SetTrigger("WaveTrigger");
    Run(0.5f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(1), "Wave");
    EXPECT_EQ(sys.posesEvaluated(), 0);
    EXPECT_NEAR(AngleDegrees(leg->transform().localRotation()), 0.0f, 1e-4) << "pose skipped";
    rig->SetActive(false);
    Run(1.5f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(1), "Empty") << "inactive: Wave still ran out";
    // Seen again (or always animated), the pose follows the walk.
    rig->SetActive(true);
    a->cullingMode = CullingMode::AlwaysAnimate;
    engine.Tick(0.05f);
    EXPECT_EQ(sys.posesEvaluated(), 1);
    EXPECT_GT(AngleDegrees(leg->transform().localRotation()), 1.0f);
}

TEST_F(AnimFixture, UnknownNamesWarnOnceAndChangeNothing) {
    Animator* a = MakeAnimated(kArmController);
    const auto mark = log::LastSeq();
    for (int i = 0; i < 3; ++i) {
        a->SetFloat("spede", 2.0f);
        a->Play("Flying");
    }
    EXPECT_EQ(a->GetFloat("speed"), 1.5f);
    EXPECT_EQ(a->CurrentStateName(), "Rest");
    int spede = 0, flying = 0;
    for (const auto& l : log::Since(mark)) {
        spede += l.text.find("unknown parameter 'spede'") != std::string::npos;
        flying += l.text.find("unknown state 'Flying'") != std::string::npos;
    }
    EXPECT_EQ(spede, 1);
    EXPECT_EQ(flying, 1);
    // An event nobody receives is reported once too.
    Run(2.5f, 0.1f);
    int orphan = 0;
    for (const auto& l : log::Since(mark))
        orphan += l.text.find("event receiver for 'RestTick'") != std::string::npos;
    EXPECT_EQ(orphan, 1);
}

TEST_F(AnimFixture, InterruptionFadesOnFromTheFrozenMixOnlyWhenAllowed) {
    // Rest fades into Raise over 1 s; "hold" takes Raise on to Hold (Raise's end pose, 90
    // degrees) over 0.5 s. With interruption the second fade may start inside the first.
    auto controller = [](bool interruptible) {
        return std::string(R"({"parameters": [{"name": "go", "type": "trigger"},
                                              {"name": "hold", "type": "trigger"}],
          "layers": [{"name": "Base", "states": [
              {"name": "Rest", "clip": "Rest"},
              {"name": "Raise", "clip": "Raise", "loop": false},
              {"name": "Hold", "clip": "Raise", "loop": false, "speed": 0}],
            "transitions": [
              {"from": "Rest", "to": "Raise", "conditions": [{"parameter": "go"}],
               "duration": 1.0, "interruptible": )") +
               (interruptible ? "true" : "false") + R"(},
              {"from": "Raise", "to": "Hold", "conditions": [{"parameter": "hold"}],
               "duration": 0.5, "offset": 1.0}]}]})";
    };
    for (bool interruptible : {true, false}) {
        Animator* a = MakeAnimated(controller(interruptible), interruptible ? "A" : "B");
        a->SetTrigger("go");
        engine.Tick(0.05f);
        Run(0.5f, 0.05f);
        // Half way: Rest (0) and Raise at 0.5 s (22.5 degrees) weigh one half each.
        const float before = UpperAngle(a);
        EXPECT_NEAR(before, 11.25f, 0.1f);
        a->SetTrigger("hold");
        engine.Tick(0.05f);
        if (!interruptible) {
            EXPECT_EQ(a->CurrentStateName(), "Raise") << "the fade finishes first";
            EXPECT_TRUE(a->GetBool("hold")) << "the trigger waits";
            continue;
        }
        EXPECT_EQ(a->CurrentStateName(), "Hold");
        EXPECT_TRUE(a->IsInTransition());
        // The pose carries on from the interrupted mix instead of jumping, and halfway through
        // the new fade sits between that mix and Hold's 90 degrees.
        EXPECT_NEAR(UpperAngle(a), before, 0.1f);
        Run(0.25f, 0.05f);
        EXPECT_NEAR(UpperAngle(a), (before + 90.0f) * 0.5f, 0.2f);
    }
}

TEST_F(AnimFixture, BlendTreesWeighTheirChildrenAndShareOnePhase) {
    // Rest (1 s) at (0, 0) and Raise (2 s, 45 degrees a second) at (1, 0) in a 2D tree, and the
    // same pair as a 1D tree with thresholds 0 and 1. A pass lasts the weighted mean of the
    // children's lengths, and every child is sampled at the same fraction of its own.
    const std::string params =
        R"("parameters": [{"name": "x", "type": "float"}, {"name": "y", "type": "float"}])";
    const std::string tree2d =
        "{" + params + R"(, "layers": [{"name": "Base", "states": [{"name": "T",
        "blendTree": {"type": "2d", "parameters": ["x", "y"], "children": [
          {"clip": "Rest", "position": [0, 0]}, {"clip": "Raise", "position": [1, 0]}]}}]}]})";
    const std::string tree1d =
        "{" + params + R"(, "layers": [{"name": "Base", "states": [{"name": "T",
        "blendTree": {"type": "1d", "parameter": "x", "children": [
          {"clip": "Rest", "threshold": 0}, {"clip": "Raise", "threshold": 1}]}}]}]})";
    struct Case {
        const std::string* controller;
        float x, y, seconds, raiseWeight, cycle;
    } cases[] = {
        {&tree2d, 1.0f, 0.0f, 0.5f, 1.0f, 2.0f},                // on Raise's point: Raise alone
        {&tree2d, 0.5f, 0.0f, 0.6f, 0.5f, 1.5f},                // halfway: equal weights
        {&tree2d, 0.0f, 1.0f, 0.4f, 1.0f / 3.0f, 4.0f / 3.0f},  // inverse squared distances 1 : 1/2
        {&tree1d, 0.25f, 0.0f, 0.5f, 0.25f, 1.25f},
        {&tree1d, 7.0f, 0.0f, 0.5f, 1.0f, 2.0f},  // past the last threshold
    };
    int n = 0;
    for (const Case& c : cases) {
        Animator* a = MakeAnimated(*c.controller, ("T" + std::to_string(n++)).c_str());
        a->SetFloat("x", c.x);
        a->SetFloat("y", c.y);
        Run(c.seconds, 0.05f);
        const float phase = c.seconds / c.cycle;
        EXPECT_NEAR(a->NormalizedTime(), phase, 1e-3) << n;
        // Rest holds 0 degrees; Raise turns 45 degrees per second of its own time.
        const float raise = glm::radians(45.0f * phase * 2.0f);
        const glm::quat mix =
            glm::normalize(glm::quat(1, 0, 0, 0) * (1.0f - c.raiseWeight) +
                           glm::angleAxis(raise, glm::vec3(0, 0, 1)) * c.raiseWeight);
        EXPECT_NEAR(UpperAngle(a), AngleDegrees(mix), 0.05f) << n;
    }
}

TEST_F(AnimFixture, TransitionsAreTakenAnyStateFirstThenTheCurrentStatesInFileOrder) {
    // A -> B -> C -> A while x holds, with a second way out of A (to C) listed after the first
    // and a transition from C listed before the one into it; y sends any state to D.
    Animator* a = MakeAnimated(R"({"parameters": [{"name": "x", "type": "bool"},
                                                 {"name": "y", "type": "bool"}],
      "layers": [{"name": "Base", "defaultState": "A", "states": [
          {"name": "A", "clip": "Rest"}, {"name": "B", "clip": "Rest"},
          {"name": "C", "clip": "Rest"}, {"name": "D", "clip": "Rest"}],
        "transitions": [
          {"from": "C", "to": "A", "conditions": [{"parameter": "x"}]},
          {"from": "B", "to": "C", "conditions": [{"parameter": "x"}]},
          {"from": "A", "to": "B", "conditions": [{"parameter": "x"}]},
          {"from": "A", "to": "C", "conditions": [{"parameter": "x"}]},
          {"from": "any", "to": "D", "conditions": [{"parameter": "y"}]}]}]})");
    a->SetBool("x", true);
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        engine.Tick(0.05f);
        seen += a->CurrentStateName();
    }
    EXPECT_EQ(seen, "BCAB");
    engine.Tick(0.05f);
    a->SetBool("y", true);
    engine.Tick(0.05f);
    EXPECT_EQ(a->CurrentStateName(), "D") << "from C, the any-state way out comes first";
    Run(0.2f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(), "D") << "D has no way out of its own";
}

TEST_F(AnimFixture, BonesShowThePoseWhateverMovedThemBetweenFrames) {
    Animator* a = MakeAnimated(kArmController);
    a->Play("Raise");
    Run(1.2f, 0.05f);
    GameObject* upper = a->gameObject().FindDeep("UpperArm");
    GameObject* lower = a->gameObject().FindDeep("LowerArm");
    GameObject* hand = a->gameObject().FindDeep("Hand");
    // The lower arm's stepped key and the hand (no track) hold still while the upper arm
    // turns: the hand must still follow the upper arm round.
    const glm::vec3 lowerBefore = lower->transform().localPosition();
    const glm::vec3 handBefore = hand->transform().position();
    engine.Tick(0.05f);
    EXPECT_EQ(lower->transform().localPosition(), lowerBefore);
    EXPECT_GT(glm::distance(hand->transform().position(), handBefore), 0.01f);
    const glm::vec3 handWanted =
        upper->transform().localRotation() * (lowerBefore + glm::vec3(1, 0, 0));
    EXPECT_NEAR(glm::distance(hand->transform().position(), handWanted), 0.0f, 1e-4f);
    // Game code moves bones the animation holds still; the next frame puts them back, also
    // when the animation is paused and nothing above them moves.
    lower->transform().SetLocalPosition({0, 3, 0});
    hand->transform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(1, 0, 0)));
    a->speed = 0.0f;
    engine.Tick(0.05f);
    EXPECT_EQ(lower->transform().localPosition(), lowerBefore);
    EXPECT_NEAR(animtest::AngleDegrees(hand->transform().localRotation()), 0.0f, 1e-4f);
}
