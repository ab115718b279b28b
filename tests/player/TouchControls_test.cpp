/*
 * Checks the on-screen controls from raw input to their two outputs: the shared Pad::values and
 * the calls made on the player. The controls are built into a headless scene with a
 * RecordingPlayer behind them, and touches or mouse state are then written into the input system,
 * followed by a tick to process them. One test measures the laid-out rectangles over several
 * screen sizes and densities. The other runs one long gesture sequence whose steps build on each
 * other, since the recorded calls accumulate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "src/platform/ProcessState.h"
#include "src/player/GamePadPolling.h"
#include "src/player/Pad.h"
#include "src/player/TouchControls.h"
#include "tests/player/RecordingPlayer.h"

using namespace vornet;

namespace {

// Member order matters: the UI system is constructed with pointers to the renderer and input, so
// both are declared before it. The reset runs on both sides of each test because Pad::values is
// static and outlives the fixture.
struct TouchFixture : ::testing::Test {
    eng::Engine engine;
    eng::Input& input = engine.AddSystem<eng::Input>();
    eng::Renderer& renderer = engine.AddSystem<eng::Renderer>(engine);
    eng::ui::UiSystem& ui = engine.AddSystem<eng::ui::UiSystem>(engine, &renderer, &input);
    RecordingPlayer player;
    void SetUp() override {
        vornet::ResetForProcessStart();
        // The controls get the player through a callback, so the recorder stands in for the real
        // one without being in the scene.
        BuildTouchControls(engine.activeScene(), [this] { return &player; });
        engine.Tick(1.0f / 60.0f);
    }
    void TearDown() override { vornet::ResetForProcessStart(); }
    // The control's rectangle in screen pixels (y down).
    eng::ui::Rect ScreenRect(const char* name) {
        ui.Layout();  // placements are computed by the layout pass
        eng::GameObject* g = engine.activeScene().FindAny(name);
        const auto& c = g->GetComponent<eng::ui::UiRect>()->placement.canvas;
        const glm::vec2 screen(renderer.screenSize());
        const float k = eng::ui::CanvasScale(screen, 0.5f);
        // Canvas y points up and screen y down, so the canvas corner (min.x, max.y) becomes the
        // top left on screen and (max.x, min.y) the bottom right. Pairing min with min would give
        // a rectangle with negative height.
        const glm::vec2 a = eng::ui::CanvasToScreen({c.min.x, c.max.y}, screen, k);
        const glm::vec2 b = eng::ui::CanvasToScreen({c.max.x, c.min.y}, screen, k);
        return {a, b};
    }
    glm::vec2 Centre(const char* name) {
        const auto r = ScreenRect(name);
        return (r.min + r.max) * 0.5f;
    }
    // Drops the finger's previous entry before adding the new one, so an id appears once in the
    // list. Other ids stay, which lets finger 2 press A while finger 1 still holds the stick. The
    // tick makes each call one frame of input.
    void Finger(long long id, glm::vec2 at, eng::input::Touch::Phase phase) {
        auto& touches = input.raw().touches;
        std::erase_if(touches, [id](const eng::input::Touch& t) { return t.id == id; });
        touches.push_back({id, at, {0, 0}, phase});
        engine.Tick(1.0f / 60.0f);
    }
};

// The layout test measures exactly these names; a new control is covered only once it is added
// here.
const char* kControls[] = {"JoyStickL", "Button_A", "Button_B",    "Button_X",    "Button_Y",
                           "Button_L",  "Button_R", "Button_Item", "Button_Share"};

}  // namespace

// On a desktop window and on a wide phone, at the phones' densities too: every control on
// screen, none over another, and each at least 9 mm across.
TEST_F(TouchFixture, ControlsFitTheScreenWithoutOverlapAtEveryLayout) {
    struct Case {
        glm::ivec2 screen;
        float dpi;
    };
    const Case cases[] = {{{1280, 720}, 96.0f},
                          {{2400, 1080}, 400.0f},
                          {{1280, 720}, 320.0f},
                          {{1920, 1080}, 480.0f},
                          {{2400, 1080}, 560.0f}};
    for (const Case& c : cases) {
        renderer.SetHeadlessScreenSize(c.screen);
        renderer.SetHeadlessDensity(c.dpi / 25.4f);
        engine.Tick(1.0f / 60.0f);
        engine.Tick(1.0f / 60.0f);  // laid out in Update
        std::vector<eng::ui::Rect> rects;
        for (const char* n : kControls) {
            const auto r = ScreenRect(n);
            const std::string where = std::string(n) + " at " + std::to_string(c.screen.x) + "x" +
                                      std::to_string(c.screen.y) + " " + std::to_string(c.dpi);
            EXPECT_GE(r.min.x, 0.0f) << where;
            EXPECT_GE(r.min.y, 0.0f) << where;
            EXPECT_LE(r.max.x, float(c.screen.x)) << where;
            EXPECT_LE(r.max.y, float(c.screen.y)) << where;
            // Dividing dpi by 25.4 gives pixels per millimetre: at 400 dpi that is about 15.7, so
            // 9 mm needs about 142 pixels. The limit of 8.99 leaves room for rounding.
            EXPECT_GE((r.max.x - r.min.x) / (c.dpi / 25.4f), 8.99f) << where;
            // Comparing with the earlier rectangles covers each pair once. The comparisons are
            // strict, so controls that merely share an edge pass.
            for (const auto& o : rects)
                EXPECT_FALSE(r.min.x < o.max.x && o.min.x < r.max.x && r.min.y < o.max.y &&
                             o.min.y < r.max.y)
                    << where << " overlaps an earlier control";
            rects.push_back(r);
        }
    }
}

TEST_F(TouchFixture, FingersSteerPressAndTurnAtTheSameTime) {
    using Phase = eng::input::Touch::Phase;
    // Left thumb pushes the stick up and right; right thumb holds A.
    const auto stick = ScreenRect("JoyStickL");
    const glm::vec2 c = (stick.min + stick.max) * 0.5f;
    Finger(1, c, Phase::Began);
    // Half of the distance from centre to right edge should read as 0.5, so full deflection lies
    // at the control's edge.
    Finger(1, c + glm::vec2(stick.max.x - c.x, 0.0f) * 0.5f, Phase::Moved);
    EXPECT_NEAR(Pad::values.m_InputX, 0.5f, 0.02f);
    EXPECT_NEAR(Pad::values.m_InputY, 0.0f, 0.02f);
    Finger(2, Centre("Button_A"), Phase::Began);
    EXPECT_TRUE(Pad::values.bPressA);
    EXPECT_EQ(player.calls, "A");
    // Screen y grows downwards, so pushing up is a negative offset, yet m_InputY must come out
    // positive. Three half-heights would read as 3 without the clamp.
    Finger(1, c + glm::vec2(0.0f, -(stick.max.y - c.y) * 3.0f), Phase::Moved);  // far up
    EXPECT_NEAR(Pad::values.m_InputY, 1.0f, 1e-4f);  // clamped to full deflection
    Finger(2, Centre("Button_A"), Phase::Ended);
    EXPECT_FALSE(Pad::values.bPressA);
    Finger(1, c, Phase::Ended);
    EXPECT_EQ(Pad::values.m_InputX, 0.0f);
    EXPECT_EQ(Pad::values.m_InputY, 0.0f);

    // Riding switches the stick's vertical axis off.
    engine.activeScene()
        .FindAny("TouchControls")
        ->GetComponent<TouchControls>()
        ->SetJoystickVertical(false);
    // The same upward push would read 0.5 with the vertical axis on; a new finger id starts a
    // fresh gesture.
    Finger(3, c, Phase::Began);
    Finger(3, c + glm::vec2(0.0f, -(stick.max.y - c.y) * 0.5f), Phase::Moved);
    EXPECT_EQ(Pad::values.m_InputY, 0.0f);
    Finger(3, c, Phase::Ended);

    // A drag on the empty right side turns the camera, and lifting stops it.
    const glm::vec2 free(float(renderer.screenSize().x) * 0.6f,
                         float(renderer.screenSize().y) * 0.4f);
    Finger(4, free, Phase::Began);
    Finger(4, free + glm::vec2(40.0f, 0.0f), Phase::Moved);
    EXPECT_GT(Pad::values.m_RotationX, 0.0f);
    // The finger lifts exactly where it last moved to, so the zero rotation is due to the lift and
    // not to a drag back.
    Finger(4, free + glm::vec2(40.0f, 0.0f), Phase::Ended);
    EXPECT_EQ(Pad::values.m_RotationX, 0.0f);

    // The mouse stands for a finger; R calls vision on press and off on release.
    input.raw().mousePosition = Centre("Button_R");
    input.raw().mouseButtons[1] = true;
    engine.Tick(1.0f / 60.0f);
    input.raw().mouseButtons[1] = false;
    engine.Tick(1.0f / 60.0f);
    // The leading A is left from finger 2's press earlier; its release added no call, unlike R,
    // which records both ends.
    EXPECT_EQ(player.calls, "AR+R-");
    // A script's tap presses and lifts.
    EXPECT_EQ(ui.Tap("Button_Item"), eng::ui::UiSystem::TapResult::Clicked);
    EXPECT_EQ(player.calls, "AR+R-I");
}
