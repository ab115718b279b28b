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
};

// A connected game controller as SDL's mapping database names its buttons and axes.
struct PadState {
    int instanceId = -1;
    std::string name;
    std::array<bool, 32> buttons{};  // SDL_GameControllerButton order
    std::array<float, 8> axes{};     // SDL_GameControllerAxis order, sticks -1..1, triggers 0..1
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

    bool Key(int scancode) const {
        return scancode >= 0 && scancode < int(keys.size()) && keys[std::size_t(scancode)];
    }
};

}  // namespace eng::input
