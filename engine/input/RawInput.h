#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng::input {

// One finger on the screen, in window pixels.
struct Touch {
    std::int64_t id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
    // The finger lifted in the frame it touched down: this frame still reports Began, the
    // next one Ended, so a quick tap is never lost.
    bool endQueued = false;
};

// Presses that arrived since the last frame. A press and its release can both land between
// two frames (a quick tap at 30 fps); the frame then shows the button down once, and a second
// press queued behind a first shows after an up frame, so every press is seen exactly once.
template <std::size_t N>
struct PressQueue {
    std::array<std::uint8_t, N> pending{};
    void Add(std::size_t i) {
        if (i < N && pending[i] < 255) ++pending[i];
    }
    // What the frame shows for button i. A queued press shows as down when the last frame
    // showed the button up; when it showed it down (a release and a new press between two
    // frames), this frame shows it up so the new press reads as a press next frame.
    bool Shown(std::size_t i, bool held, bool shownLastFrame) {
        if (i >= N || pending[i] == 0) return held;
        if (shownLastFrame) return false;
        --pending[i];
        return true;
    }
};

// A connected game controller as SDL's mapping database names its buttons and axes.
struct PadState {
    int instanceId = -1;
    std::string name;
    std::array<bool, 32> buttons{};  // SDL_GameControllerButton order
    std::array<float, 8> axes{};     // SDL_GameControllerAxis order, sticks -1..1, triggers 0..1
    PressQueue<32> presses;
};

// What the devices report, written by the SDL backend (or by tests) and read once per frame.
struct RawInput {
    std::array<bool, 512> keys{};        // by SDL scancode
    std::array<bool, 8> mouseButtons{};  // 1 left, 2 middle, 3 right
    glm::vec2 mousePosition{0.0f};       // window pixels
    glm::vec2 mouseDelta{0.0f};          // pixels since the last frame
    float wheel = 0.0f;                  // notches since the last frame
    std::vector<Touch> touches;
    std::vector<PadState> pads;
    glm::vec3 gyroRate{0.0f};  // radians per second, device axes
    bool backKey = false;      // Escape on desktop, the system back key on Android
    PressQueue<512> keyPresses;
    PressQueue<8> mousePresses;

    bool Key(int scancode) const {
        return scancode >= 0 && scancode < int(keys.size()) && keys[std::size_t(scancode)];
    }
};

}  // namespace eng::input
