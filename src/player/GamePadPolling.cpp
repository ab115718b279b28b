#include "src/player/GamePadPolling.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "src/core/EditCanvas.h"
#include "src/player/Pad.h"

namespace vornet {

namespace {

constexpr float kDeadZone = 0.1f;

// Single-precision cosine and sine of the eight directions, as the pad has always moved.
struct Direction {
    bool up, down, right, left;
    glm::vec2 value;
};
constexpr Direction kDirections[] = {
    {true, false, true, false, {0.70710665f, 0.70710689f}},     // 45 degrees
    {true, false, false, true, {-0.70710683f, 0.70710671f}},    // 135
    {true, false, false, false, {0.0f, 1.0f}},                  // 90
    {false, true, false, true, {-0.70710677f, -0.70710677f}},   // 225
    {false, true, true, false, {0.70710677f, -0.70710677f}},    // 315
    {false, true, false, false, {0.0f, -1.0f}},                 // 270
    {false, false, false, true, {-1.0f, 0.0f}},                 // 180
    {false, false, true, false, {0.99984771f, -0.017452406f}},  // -1 degree
};

}  // namespace

void PadPlayer::CalDash() {
    if (m_bDash) return;
    Pad::values.m_InputX *= 0.5f;
    Pad::values.m_InputY *= 0.5f;
}

bool DigitalDirection(float h, float v, glm::vec2& out) {
    const bool up = v > kDeadZone, down = !up && v < -kDeadZone;
    const bool right = h > kDeadZone, left = !right && h < -kDeadZone;
    for (const Direction& d : kDirections)
        if (d.up == up && d.down == down && d.right == right && d.left == left) {
            out = d.value;
            return true;
        }
    return false;
}

void PollGamePad(const eng::Input& input, PadPlayer& player) {
    const bool prev = player.IsGamePad;
    player.IsGamePad = false;
    const std::string prefix(eng::input::PlatformPrefix());
    auto name = [&prefix](const char* suffix) { return prefix + suffix; };
    PadValues& pad = Pad::values;

    // Held buttons set while held and clear on release only, so an on-screen button held at
    // the same time keeps its value. These alone do not count as using the pad.
    auto held = [&](const char* b, bool& target) {
        if (input.GetButton(name(b)))
            target = true;
        else if (input.GetButtonUp(name(b)))
            target = false;
    };
    held("X", pad.bPressX);
    held("Y", pad.bPressY);
    held("A", pad.bPressA);

    auto pressed = [&](const char* b) {
        const bool down = input.GetButtonDown(name(b));
        player.IsGamePad |= down;
        return down;
    };
    if (pressed("A")) player.OnJump_A();
    if (pressed("B")) player.OnAttack_B();
    if (pressed("X")) player.OnCrouch_X();
    if (pressed("Y")) player.OnAisatsu_Y();
    if (pressed("R")) player.OnVision();
    if (input.GetButtonUp(name("R"))) {
        player.IsGamePad = true;
        player.OffVision();
    }

    if (input.GetButton(name("L"))) player.PressDash();
    if (input.GetButtonUp(name("L"))) player.OffDash();

    // A stick inside the dead zone zeroes its value only when the pad was in use last frame,
    // so a resting pad never overwrites the touch joystick.
    auto stick = [&](const char* axis, float& target, float sign) {
        const float v = input.GetAxis(name(axis));
        if (std::fabs(v) > kDeadZone) {
            target = v * sign;
            player.IsGamePad = true;
        } else if (prev) {
            target = 0.0f;
        }
    };
    stick("LeftX", pad.m_InputX, 1.0f);
    stick("LeftY", pad.m_InputY, 1.0f);
    stick("RightX", pad.m_RotationX, 1.0f);
    stick("RightY", pad.m_RotationY, -1.0f);

    const float h = input.GetAxis("Horizontal"), v = input.GetAxis("Vertical");
    if (std::fabs(h) > kDeadZone || std::fabs(v) > kDeadZone) player.IsGamePad = true;
    glm::vec2 dir;
    if (DigitalDirection(h, v, dir)) {
        pad.m_InputX = dir.x;
        pad.m_InputY = dir.y;
        player.CalDash();
    }

    player.IsGamePadBuf = player.IsGamePad;
    if (player.IsGamePad) ++EditCanvas::GamePadInputCount;
}

}  // namespace vornet
