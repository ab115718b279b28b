#pragma once
#include <glm/glm.hpp>

namespace eng {

// The full-screen fade the renderer draws over everything: `value` 0 is no fade, 1 fully
// covered by `colour`. Game effects write it; the renderer only reads it. Kept on the Engine
// so that headless runs (which draw nothing) still carry the value for tests and the console.
struct ScreenFade {
    float value = 0.0f;
    glm::vec3 colour{0.0f};
};

}  // namespace eng
