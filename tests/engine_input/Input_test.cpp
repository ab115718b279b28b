/*
 * Checks the path from device state to the named controls a game reads. A map parsed from JSON
 * ties keys, pads and the mouse to names. Tests write raw state, send SDL events or use the
 * scripted source, and then call BeginFrame, which turns what has gathered into the values and
 * edges the getters report. A change to the input therefore needs a BeginFrame before it can be
 * checked, and a press or release edge shows for one frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Resources.h"

using eng::Input;
using namespace eng::input;
using Json = nlohmann::ordered_json;

namespace {

// Controls listed under "prefixed" exist only with the platform's prefix in front, so tests build
// those names here and need not spell out one platform's.
std::string P(const char* suffix) {
    return std::string(PlatformPrefix()) + suffix;
}

// Button A has a key and a pad source, LeftX a stick and a pair of keys, LeftY an inverted stick,
// and Look takes mouse motion only while the right button is held.
Input MakeInput() {
    return Input(InputMap::FromJson(Json::parse(R"({
        "prefixed": {
            "buttons": {"A": {"keys": ["Space"], "pad": ["a"]}},
            "axes": {"LeftX": {"padAxis": "leftx", "deadZone": 0.2, "positiveKeys": ["D"], "negativeKeys": ["A"]},
                     "LeftY": {"padAxis": "lefty", "deadZone": 0.2, "invert": true}}
        },
        "axes": {"Look": {"mouse": "x", "mouseHold": "right", "sensitivity": 0.5}}
    })")));
}

}  // namespace

TEST(InputMapping, DeadZoneRescalesOutsideAndZeroesInside) {
    struct Case {
        float in, dz, want;
    };
    // What lies outside the dead zone is stretched back to the full range: (0.6 - 0.2) / (1 - 0.2)
    // = 0.5. The edge itself gives 0, so the value does not jump on leaving the zone. Input beyond
    // 1 is clamped, and NaN reads as 0.
    const Case cases[] = {{0.1f, 0.2f, 0.0f},   {0.2f, 0.2f, 0.0f}, {0.6f, 0.2f, 0.5f},
                          {-0.6f, 0.2f, -0.5f}, {1.0f, 0.2f, 1.0f}, {1.5f, 0.2f, 1.0f},
                          {0.3f, 0.0f, 0.3f},   {NAN, 0.2f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ApplyDeadZone(c.in, c.dz), c.want, 1e-6) << c.in;
}

TEST(InputMapping, BadEntriesAreLoggedAndSkippedWithoutLosingTheRest) {
    // The log is shared by the whole process; without this, a line from an earlier test could
    // satisfy the checks below.
    eng::log::ResetForProcessStart();
    const InputMap map = InputMap::FromJson(Json::parse(R"({
        "buttons": {"Good": {"keys": ["G", "NoSuchKey"]}, "Bad": 3},
        "axes": {"Stick": {"padAxis": "nosuchaxis", "deadZone": 2}},
        "prefixed": {"buttons": {"A": {"pad": "a"}}}
    })"));
    ASSERT_NE(map.button("Good"), nullptr);
    // The unknown key drops out alone and G stays bound, while "Bad" is not an object and is lost
    // as a whole.
    EXPECT_EQ(map.button("Good")->keys.size(), 1u);
    EXPECT_EQ(map.button("Bad"), nullptr);
    ASSERT_NE(map.axis("Stick"), nullptr);
    // An unknown pad axis leaves the control in place with -1 for no axis, and the dead zone of 2
    // is out of range and becomes 0.
    EXPECT_EQ(map.axis("Stick")->padAxis, -1);
    EXPECT_EQ(map.axis("Stick")->deadZone, 0.0f);
    EXPECT_NE(map.button(P("A")), nullptr);
    EXPECT_EQ(map.button("A"), nullptr);  // only under the platform's prefix
    EXPECT_TRUE(eng::log::ContainsSince(0, "NoSuchKey"));
    EXPECT_TRUE(eng::log::ContainsSince(0, "nosuchaxis"));
    EXPECT_TRUE(eng::log::ContainsSince(0, "dead zone"));
}

TEST(InputMapping, ButtonEdgesFollowKeysAndPads) {
    Input in = MakeInput();
    // The lambda below writes to pads[0], so a pad has to be there first.
    in.raw().pads.push_back({});
    // Runs one frame and spells out the result: d for pressed in this frame, h for held, u for
    // released. Edges belong to the control, not to one source, so the button goes up only when
    // key and pad are both released.
    auto frame = [&](bool key, bool pad) {
        in.raw().keys[SDL_SCANCODE_SPACE] = key;
        in.raw().pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = pad;
        in.BeginFrame(0.016f);
        return std::string(in.GetButtonDown(P("A")) ? "d" : "") +
               (in.GetButton(P("A")) ? "h" : "") + (in.GetButtonUp(P("A")) ? "u" : "");
    };
    EXPECT_EQ(frame(true, false), "dh");
    EXPECT_EQ(frame(true, true), "h");  // a second source while held is no new press
    EXPECT_EQ(frame(false, true), "h");
    EXPECT_EQ(frame(false, false), "u");
    EXPECT_EQ(frame(false, false), "");
}

TEST(InputMapping, AxesTakeTheStrongestSourceAndHonourInvertAndMouseGate) {
    Input in = MakeInput();
    in.raw().pads.push_back({});
    in.raw().pads[0].axes[SDL_CONTROLLER_AXIS_LEFTX] = 0.1f;  // resting inside the dead zone
    in.raw().pads[0].axes[SDL_CONTROLLER_AXIS_LEFTY] = 0.6f;  // SDL: down is positive
    in.raw().keys[SDL_SCANCODE_A] = true;
    in.raw().mouseDelta = {10, 0};
    in.BeginFrame(0.016f);
    // The stick's 0.1 falls inside the dead zone and counts as 0, so the key's -1 wins. On LeftY,
    // 0.6 is rescaled to 0.5 and then inverted.
    EXPECT_FLOAT_EQ(in.GetAxis(P("LeftX")), -1.0f);
    EXPECT_FLOAT_EQ(in.GetAxis(P("LeftY")), -0.5f);
    EXPECT_FLOAT_EQ(in.GetAxis("Look"), 0.0f);  // right button not held
    in.raw().mouseButtons[SDL_BUTTON_RIGHT] = true;
    // The motion has to be set again because BeginFrame uses it up. With the gate open, 10 * 0.5
    // gives 5.
    in.raw().mouseDelta = {10, 0};
    in.BeginFrame(0.016f);
    EXPECT_FLOAT_EQ(in.GetAxis("Look"), 5.0f);
    in.BeginFrame(0.016f);  // motion is per frame
    EXPECT_FLOAT_EQ(in.GetAxis("Look"), 0.0f);
}

TEST(InputMapping, UnknownNamesReadAsReleasedAndAreLoggedOnce) {
    eng::log::ResetForProcessStart();
    Input in = MakeInput();
    in.BeginFrame(0.016f);
    EXPECT_FALSE(in.GetButton("Nope"));
    EXPECT_FALSE(in.GetButtonDown("Nope"));
    EXPECT_EQ(in.GetAxis("Nope"), 0.0f);
    // Three reads used the unknown name, and together they may leave one line.
    int lines = 0;
    for (const auto& l : eng::log::Since(0))
        lines += l.text.find("'Nope'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(ScriptedInputSource, PressLastsOneFrameHoldUntilReleaseAxesUntilChanged) {
    Input in = MakeInput();
    in.scripted().Press(P("A"));
    in.BeginFrame(0.016f);
    EXPECT_TRUE(in.GetButtonDown(P("A")));
    // Nothing is sent for this frame: the press runs out by itself and shows up as a release.
    in.BeginFrame(0.016f);
    EXPECT_TRUE(in.GetButtonUp(P("A")));

    in.scripted().Hold(P("A"));
    for (int i = 0; i < 3; ++i) {
        in.BeginFrame(0.016f);
        EXPECT_TRUE(in.GetButton(P("A")));
    }
    in.scripted().Release(P("A"));
    in.BeginFrame(0.016f);
    EXPECT_TRUE(in.GetButtonUp(P("A")));

    in.scripted().SetAxis(P("LeftX"), 0.5f);
    in.scripted().PulseAxis(P("LeftY"), 1.0f);
    in.BeginFrame(0.016f);
    // Scripted values skip the dead zone, which would turn 0.5 into 0.375, and the inversion,
    // which would make LeftY -1.
    EXPECT_FLOAT_EQ(in.GetAxis(P("LeftX")), 0.5f);
    EXPECT_FLOAT_EQ(in.GetAxis(P("LeftY")), 1.0f);
    in.BeginFrame(0.016f);
    EXPECT_FLOAT_EQ(in.GetAxis(P("LeftX")), 0.5f);
    EXPECT_FLOAT_EQ(in.GetAxis(P("LeftY")), 0.0f);
    in.scripted().SetAxis(P("LeftX"), 7.0f);  // clamped
    in.BeginFrame(0.016f);
    EXPECT_FLOAT_EQ(in.GetAxis(P("LeftX")), 1.0f);
}

TEST(InputMapping, ShippedMapHasEveryNameTheGamePolls) {
    // Points at the assets that ship with the game. The root is process-wide state, hence the
    // reset at the end.
    eng::Resources::SetRoot(std::string(VORNET_TEST_DATA) + "/../assets");
    Input in;
    ASSERT_TRUE(in.LoadMap());
    for (const char* b : {"A", "B", "X", "Y", "L", "R"})
        EXPECT_NE(in.map().button(P(b)), nullptr) << b;
    for (const char* a : {"LeftX", "LeftY", "RightX", "RightY"})
        EXPECT_NE(in.map().axis(P(a)), nullptr) << a;
    for (const char* a : {"Horizontal", "Vertical"})
        EXPECT_NE(in.map().axis(a), nullptr) << a;
    for (const char* b : {"Item", "Share"})
        EXPECT_NE(in.map().button(b), nullptr) << b;
    eng::Resources::ResetForProcessStart();
}

// Quick taps: a press and its release both arrive between two frames (a fast click, a tap at
// 30 fps). Every press the device layer sees must reach the game exactly once.
namespace {

// The event starts zeroed, so `repeat` is 0 and a key-down counts as a real press.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    return e;
}
SDL_Event MouseEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    return e;
}
// The same finger id in both events ties them to one touch. SDL gives touch positions as fractions
// of the window, so this is its centre.
SDL_Event FingerEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    return e;
}

}  // namespace

TEST(InputQuickTaps, EveryPressBetweenTwoFramesIsSeenOnce) {
    Input in = MakeInput();
    eng::SdlInput sdl(in, nullptr);
    // Delivers the events in the order given, then starts the frame, as if they had all arrived
    // since the last one.
    auto frame = [&](std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            sdl.HandleEvent(e);
        in.BeginFrame(0.033f);
        return std::string(in.GetButtonDown(P("A")) ? "d" : "") +
               (in.GetButton(P("A")) ? "h" : "") + (in.GetButtonUp(P("A")) ? "u" : "");
    };
    const SDL_Event down = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    const SDL_Event up = KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE);
    // One tap inside a frame: down this frame, up the next.
    EXPECT_EQ(frame({down, up}), "dh");
    // The release came along with the press but is held back a frame; applied at once, it would
    // have hidden the press.
    EXPECT_EQ(frame({}), "u");
    EXPECT_EQ(frame({}), "");
    // Two taps inside one frame: two presses, an up frame between them.
    EXPECT_EQ(frame({down, up, down, up}), "dh");
    EXPECT_EQ(frame({}), "u");
    // The second tap waited its turn and now gets a press frame of its own, followed by its
    // release.
    EXPECT_EQ(frame({}), "dh");
    EXPECT_EQ(frame({}), "u");
    // Held, then released and pressed again between two frames: the new press still counts.
    EXPECT_EQ(frame({down}), "dh");
    // A button cannot go up and down in the same frame, so the release shows first and the new
    // press moves to the next frame.
    EXPECT_EQ(frame({up, down}), "u");
    EXPECT_EQ(frame({}), "dh");
    EXPECT_EQ(frame({}), "h");  // still held: no further press
    EXPECT_EQ(frame({up}), "u");
    // Key repeats while held are not presses.
    SDL_Event repeat = down;
    // SDL marks the key-downs it generates for a held key this way.
    repeat.key.repeat = 1;
    EXPECT_EQ(frame({down}), "dh");
    EXPECT_EQ(frame({repeat, repeat}), "h");
}

TEST(InputQuickTaps, ClickAndTouchInsideOneFrameArriveAndEnd) {
    Input in = MakeInput();
    eng::SdlInput sdl(in, nullptr);
    sdl.HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN));
    sdl.HandleEvent(MouseEvent(SDL_MOUSEBUTTONUP));
    sdl.HandleEvent(FingerEvent(SDL_FINGERDOWN));
    sdl.HandleEvent(FingerEvent(SDL_FINGERUP));
    in.BeginFrame(0.033f);
    // Button numbers are SDL's, where 1 is the left one.
    EXPECT_TRUE(in.GetMouseButtonDown(1));
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Began);
    in.BeginFrame(0.033f);
    EXPECT_TRUE(in.GetMouseButtonUp(1));
    // The finger has already lifted, but its touch stays listed for one more frame to report
    // Ended, and is gone in the next.
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Ended);
    in.BeginFrame(0.033f);
    EXPECT_FALSE(in.GetMouseButton(1));
    EXPECT_TRUE(in.touches().empty());
}

// A player's remapping of one control: the fields it names replace the defaults', the others
// stay; a change that is not a binding changes nothing and says why.
TEST(InputRemapping, ChangesOnlyWhatItNamesAndRefusesWhatIsNotABinding) {
    Input in = MakeInput();
    in.raw().pads.push_back({});
    // Clears all keys first, so at most the named one is down; -1 stands for no key.
    auto held = [&](int key, bool pad) {
        in.raw().keys.fill(false);
        in.raw().pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = pad;
        if (key >= 0) in.raw().keys[std::size_t(key)] = true;
        in.BeginFrame(0.016f);
        return in.GetButton(P("A"));
    };
    // No value means the change was accepted; otherwise the result is a text saying what was
    // wrong.
    ASSERT_EQ(in.Rebind(P("A"), R"({"keys": ["J"]})"), std::nullopt);
    EXPECT_TRUE(held(SDL_SCANCODE_J, false));
    // The new list replaces the old keys and does not add to them, while the pad binding, which
    // was not named, stays.
    EXPECT_FALSE(held(SDL_SCANCODE_SPACE, false));
    EXPECT_TRUE(held(-1, true));  // the pad's A still jumps

    struct Bad {
        const char* name;
        const char* change;
        const char* fault;
    };
    // Each entry fails for its own reason: an unknown key, a wrong type, an array in place of an
    // object, broken JSON, a flag that is not a boolean, and a name with no control. `fault` is a
    // piece of text the message must contain.
    const Bad bad[] = {{"A", R"({"keys": ["NoSuchKey"]})", "NoSuchKey"},
                       {"A", R"({"pad": 3})", "pad"},
                       {"A", R"(["J"])", "JSON object"},
                       {"A", "{\"keys\": [\"K\"]", "JSON object"},  // cut short
                       {"LeftY", R"({"invert": "yes"})", "invert"},
                       {"Nope", R"({"keys": ["K"]})", "no control"}};
    for (const Bad& b : bad) {
        const std::string name = std::string(b.name) == "Nope" ? "Nope" : P(b.name);
        const auto fault = in.Rebind(name, b.change);
        ASSERT_TRUE(fault.has_value()) << b.change;
        EXPECT_NE(fault->find(b.fault), std::string::npos) << *fault;
    }
    EXPECT_TRUE(held(SDL_SCANCODE_J, false)) << "a refused change kept the last good one";
    // The refused change to LeftY has left its flag as the map set it.
    EXPECT_TRUE(in.map().axis(P("LeftY"))->invert);

    // An empty object names no field, so every field falls back. Changes start from the map's own
    // binding each time and do not pile up on the last one.
    ASSERT_EQ(in.Rebind(P("A"), "{}"), std::nullopt);  // back to the map's own binding
    EXPECT_TRUE(held(SDL_SCANCODE_SPACE, false));
    EXPECT_FALSE(held(SDL_SCANCODE_J, false));
}
