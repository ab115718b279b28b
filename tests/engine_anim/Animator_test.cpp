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
