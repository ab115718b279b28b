/*
 * Follows pad input from scripted axes and buttons to the player, then checks the on-screen
 * prompts, the save notice and the pad detector. In the PadFixture tests, Frame advances the input
 * and PollGamePad turns it into Pad::values, flags on the player and calls logged by
 * RecordingPlayer. Prompts are tested twice: ChoiceTables asks which prompt a set of facts
 * selects, and the label test steps time to see when its text appears. Most timed checks sit just
 * either side of a limit, so step sizes and counts belong together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "src/core/EditCanvas.h"
#include "src/platform/ProcessState.h"
#include "src/player/GamePadPolling.h"
#include "src/player/IsPadActive.h"
#include "src/player/NoticeUI.h"
#include "src/player/Pad.h"
#include "src/player/PromptLabel.h"
#include "tests/player/RecordingPlayer.h"

using namespace vornet;
using Json = nlohmann::ordered_json;

namespace {

// Full name of a pad control on the running platform. The prefix differs by platform, so tests
// must not spell it out.
std::string P(const char* suffix) {
    return std::string(eng::input::PlatformPrefix()) + suffix;
}

// A map with just the controls these tests drive. Those under "prefixed" are scripted through P(),
// while Horizontal and Vertical go by their bare names. A control that a new test scripts should
// be added here first.
eng::Input MakeInput() {
    Json axes = Json::object(), buttons = Json::object();
    for (const char* a : {"LeftX", "LeftY", "RightX", "RightY"})
        axes[a] = Json::object();
    for (const char* b : {"A", "B", "X", "Y", "R", "L"})
        buttons[b] = Json::object();
    Json map = {{"prefixed", {{"buttons", buttons}, {"axes", axes}}},
                {"axes", {{"Horizontal", Json::object()}, {"Vertical", Json::object()}}}};
    return eng::Input(eng::input::InputMap::FromJson(map));
}

struct PadFixture : ::testing::Test {
    eng::Input input = MakeInput();
    RecordingPlayer player;
    // Pad::values and EditCanvas::GamePadInputCount are static, while input and player are new for
    // each test. The reset keeps one test's stick values and counts from reaching the next.
    void SetUp() override { vornet::ResetForProcessStart(); }
    void Frame() {
        // The input has to advance before it is polled, so a test scripts its changes first and
        // then calls Frame to see them take effect.
        input.BeginFrame(1.0f / 60.0f);
        PollGamePad(input, player);
    }
};

}  // namespace

TEST(PadDirections, DigitalPadTable) {
    struct Case {
        float h, v;
        bool any;
        glm::vec2 want;
    };
    const Case cases[] = {
        {1, 1, true, {0.70710665f, 0.70710689f}},
        {-1, 1, true, {-0.70710683f, 0.70710671f}},
        {0, 1, true, {0, 1}},
        {-1, -1, true, {-0.70710677f, -0.70710677f}},
        {1, -1, true, {0.70710677f, -0.70710677f}},
        {0, -1, true, {0, -1}},
        {-1, 0, true, {-1, 0}},
        {1, 0, true, {0.99984771f, -0.017452406f}},  // one degree clockwise of right
        {0.05f, -0.1f, false, {0, 0}},               // inside the dead zone
    };
    // Compared exactly, not within a tolerance: the table holds float results whose last digits
    // differ between x and y even on a diagonal, such as 0.70710665 and 0.70710689. When no
    // direction is expected, the output vector is left unchecked.
    for (const Case& c : cases) {
        glm::vec2 got{0.0f};
        EXPECT_EQ(DigitalDirection(c.h, c.v, got), c.any) << c.h << "," << c.v;
        if (c.any) {
            EXPECT_EQ(got.x, c.want.x) << c.h << "," << c.v;
            EXPECT_EQ(got.y, c.want.y) << c.h << "," << c.v;
        }
    }
}

TEST_F(PadFixture, DigitalRightAloneIsHalfLengthWithoutDashAndFullWithIt) {
    input.scripted().SetAxis("Horizontal", 1.0f);
    Frame();
    // Without dash the direction is halved, 0.99984771 to about 0.49992; holding L gives the full
    // length in the same frame.
    EXPECT_FLOAT_EQ(Pad::values.m_InputX, 0.99984771f * 0.5f);
    EXPECT_FLOAT_EQ(Pad::values.m_InputY, -0.017452406f * 0.5f);
    EXPECT_TRUE(player.IsGamePad);
    input.scripted().Hold(P("L"));
    Frame();
    EXPECT_TRUE(player.m_bDash);
    EXPECT_FLOAT_EQ(Pad::values.m_InputX, 0.99984771f);
    input.scripted().Release(P("L"));
    Frame();
    EXPECT_FALSE(player.m_bDash);
}

TEST_F(PadFixture, RestingStickLeavesTouchInputUnlessThePadWasInUse) {
    // The touch joystick moves the player; a pad stick in its dead zone must not stop it.
    Pad::Move({0.3f, 0.8f});
    input.scripted().SetAxis(P("LeftX"), 0.05f);
    Frame();
    EXPECT_FLOAT_EQ(Pad::values.m_InputX, 0.3f);
    EXPECT_FALSE(player.IsGamePad);
    // The pad in use, then its stick released: the next frame stops the player.
    input.scripted().SetAxis(P("LeftX"), 0.6f);
    Frame();
    // The analog stick passes through as it is, without the halving the digital pad gets.
    EXPECT_FLOAT_EQ(Pad::values.m_InputX, 0.6f);
    EXPECT_TRUE(player.IsGamePadBuf);
    // The same 0.05 that left the touch value alone above now stops the player, because the pad
    // was in use the frame before.
    input.scripted().SetAxis(P("LeftX"), 0.05f);
    Frame();
    EXPECT_FLOAT_EQ(Pad::values.m_InputX, 0.0f);
    EXPECT_FLOAT_EQ(Pad::values.m_InputY, 0.0f);  // every resting stick of a used pad zeroes
    // The right stick's Y is inverted into the camera tilt.
    input.scripted().SetAxis(P("RightY"), 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(Pad::values.m_RotationY, -0.5f);
    // Two of the four frames had a stick outside its dead zone: the left at 0.6 and the right at
    // 0.5.
    EXPECT_EQ(EditCanvas::GamePadInputCount, 2);
}

TEST_F(PadFixture, PressesCallTheOperationsInOrderAndHeldButtonsSetTheRecord) {
    // Pressed in a different order from the one expected in the log, which shows that polling
    // decides the order of the calls. The press lasts one frame, so the second frame adds R's
    // release and nothing for the others.
    for (const char* b : {"Y", "R", "B", "A", "X"})
        input.scripted().Press(P(b));
    Frame();
    EXPECT_EQ(player.calls, "ABXYR+");
    Frame();
    EXPECT_EQ(player.calls, "ABXYR+R-");
    // A held on-screen X keeps its value while the pad's X rests; the pad's release clears it.
    Pad::OnPress_X();
    Frame();
    EXPECT_TRUE(Pad::values.bPressX);
    input.scripted().Hold(P("X"));
    Frame();
    input.scripted().Release(P("X"));
    Frame();
    EXPECT_FALSE(Pad::values.bPressX);
}

namespace {

// Makes Step public, so the test can feed facts and time by hand without an engine.
struct Label : HintText {
    using PromptLabel::Step;
};

}  // namespace

TEST(PromptLabels, SettleHideWithMenuAndComeBack) {
    Label y;
    PromptFacts f;
    const float dt = 0.05f;
    // A prompt shows 0.15 s after the state that selects it began.
    f.bedNear = true;
    // Three steps of 0.05 s still show nothing; the text comes with the fourth.
    for (int i = 0; i < 3; ++i)
        y.Step(f, dt);
    EXPECT_EQ(y.shownText(), "");
    y.Step(f, dt);
    EXPECT_EQ(y.shownText(), "(Y) 睡觉");
    EXPECT_EQ(y.no(), 9);
    // A change to another text inside 0.15 s shows only the second.
    f.bedNear = false;
    f.vendingMachine = true;
    y.Step(f, dt);
    f.vendingMachine = false;
    f.cashRegister = true;
    // The vending machine was selected for a single step, too short to settle, so its text must
    // not turn up in any of these steps. The wait starts over for the cash register.
    for (int i = 0; i < 4; ++i) {
        y.Step(f, dt);
        EXPECT_NE(y.shownText(), "(Y) 汁");
    }
    EXPECT_EQ(y.shownText(), "(Y) 赚钱");
    // The conversation menu hides it in the same frame, and it returns 0.15 s after closing.
    f.talkMenuOpen = true;
    y.Step(f, dt);
    EXPECT_EQ(y.no(), 0);
    EXPECT_EQ(y.shownText(), "");
    y.Step(f, dt);
    f.talkMenuOpen = false;
    // The cash register stayed selected behind the menu, yet closing it starts a full wait again:
    // three empty steps, then the text.
    for (int i = 0; i < 3; ++i)
        y.Step(f, dt);
    EXPECT_EQ(y.shownText(), "");
    y.Step(f, dt);
    EXPECT_EQ(y.shownText(), "(Y) 赚钱");
}

TEST(PromptLabels, ChoiceTables) {
    // Expected prompt numbers for the Y, B and X labels; 0 means no prompt. Facts that a case
    // doesn't set keep their defaults.
    struct Case {
        const char* what;
        PromptFacts f;
        int y, b, x;
    };
    PromptFacts gift;
    gift.itemNo = 17;
    // Differs from gift in one fact, so the pair shows that the student alone brings up X prompt
    // 11 while B stays at 6.
    PromptFacts giftStudent = gift;
    giftStudent.talkTargetIsStudent = true;
    PromptFacts knife;
    knife.itemNo = 3;
    PromptFacts camera;
    camera.itemNo = 15;
    PromptFacts hair;
    hair.hairChange = true;
    hair.sitting = true;
    PromptFacts pick;
    pick.looseItemTouched = true;
    pick.stateCrouch = true;
    // An item in hand outranks the loose one: B changes from 5 to 6, and X gives the same 12 as
    // the knife alone.
    PromptFacts pickHolding = pick;
    pickHolding.itemNo = 3;
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"gift without a student", gift, 0, 6, 0},
        {"gift to a student", giftStudent, 0, 6, 11},
        {"a knife", knife, 0, 6, 12},
        {"item 15", camera, 0, 6, 0},
        {"hair chair", hair, 8, 3, 3},
        {"loose item", pick, 0, 5, 0},
        {"loose item while holding", pickHolding, 0, 6, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseYPrompt(c.f).no, c.y) << c.what;
        EXPECT_EQ(ChooseBPrompt(c.f).no, c.b) << c.what;
        EXPECT_EQ(ChooseXPrompt(c.f).no, c.x) << c.what;
    }
}

TEST(NoticeBanner, SlidesHoldsLeavesAndIsNotDoubled) {
    eng::Engine engine;
    eng::GameObject* canvas = engine.activeScene().CreateGameObject("Canvas_UI");
    auto& notice = *canvas->AddComponent<NoticeUI>();
    int built = 0;
    // OnDispUI takes an index into this list of builders. Counting the calls shows whether a
    // banner was really built or the request was dropped.
    notice.obj.push_back([&built](eng::GameObject& banner) {
        ++built;
        return BuildSaveNotice(banner);
    });
    notice.OnDispUI(0);
    notice.OnDispUI(0);  // a second save while the first notice shows
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(notice.IsActive());
    notice.OnDispUI(5);  // no such notice: ignored with a warning
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i)
            notice.Step(0.02f);
    };
    // TaskIndex goes 1 while sliding in, 2 while held, 3 while leaving and back to 0 when done.
    // The thirteenth step, at 0.26 s, ends the slide.
    steps(12);  // 0.24 s: still sliding down
    EXPECT_EQ(notice.TaskIndex, 1);
    steps(1);
    EXPECT_EQ(notice.TaskIndex, 2);
    EXPECT_NEAR(engine.activeScene()
                    .FindAny("SaveNotice")
                    ->GetComponent<eng::ui::UiRect>()
                    ->spec.anchoredPosition.y,
                250.0f, 1e-3f);  // 150 below its start
    // 99 steps are 1.98 s and three more make 2.04 s, so the change to leaving falls between the
    // two checks.
    steps(99);                   // held for about 2 s
    EXPECT_EQ(notice.TaskIndex, 2);
    steps(3);
    EXPECT_EQ(notice.TaskIndex, 3);
    steps(11);
    EXPECT_TRUE(notice.IsActive());
    steps(2);
    EXPECT_EQ(notice.TaskIndex, 0);
    engine.Tick(0.016f);  // destruction is deferred to the end of the frame
    EXPECT_FALSE(notice.IsActive());
    EXPECT_EQ(engine.activeScene().FindAny("SaveNotice"), nullptr);
    // With the first banner gone the same notice can be built again, so the guard against doubles
    // lasts only while one is showing.
    notice.OnDispUI(0);
    EXPECT_EQ(built, 2);
}

TEST(PadDetector, GoneForTheSceneWithoutAPadAtStart) {
    eng::Engine engine;
    auto& input = engine.AddSystem<eng::Input>();
    eng::GameObject* without = engine.activeScene().CreateGameObject("PadOnly");
    without->AddComponent<IsPadActive>();
    // The detector looks for a pad when its object starts, and with none connected the object is
    // removed.
    engine.Tick(0.016f);
    EXPECT_EQ(engine.activeScene().FindAny("PadOnly"), nullptr);
    // The pad is connected before the second object exists, so that object finds it at its own
    // start.
    input.raw().pads.push_back({});
    input.raw().pads.back().name = "Test Pad";
    engine.Tick(0.016f);
    eng::GameObject* with = engine.activeScene().CreateGameObject("PadOnly2");
    auto& detector = *with->AddComponent<IsPadActive>();
    engine.Tick(0.016f);
    // An assert, because the detector reference would dangle if its object had been destroyed.
    ASSERT_NE(engine.activeScene().FindAny("PadOnly2"), nullptr);
    EXPECT_EQ(detector.mPadName, std::vector<std::string>{"Test Pad"});
}
