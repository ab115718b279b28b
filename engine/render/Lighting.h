#pragma once
#include <glm/glm.hpp>

namespace eng {

// The sun, ambient light and fog the renderer uses this frame. The game's time-of-day service
// writes it every frame (Renderer::lighting()); headless runs keep it for the console.
struct Lighting {
    glm::vec3 sunDirection =
        glm::normalize(glm::vec3(-0.4f, -1.0f, 0.3f));  // the way light travels
    glm::vec3 sunColour{1.0f, 0.96f, 0.88f};
    float sunIntensity = 1.0f;
    glm::vec3 ambientColour{0.38f, 0.42f, 0.5f};
    bool fog = true;
    glm::vec3 fogColour{0.62f, 0.72f, 0.84f};
    float fogStart = 60.0f;
    float fogEnd = 260.0f;
    bool shadows = true;           // the sun's shadow map
    float shadowDistance = 60.0f;  // shadows are drawn this far from the camera

    // The sky behind everything. Off: the camera's clear colour shows instead.
    struct Sky {
        bool enabled = false;
        glm::vec3 zenith{0.30f, 0.50f, 0.85f};
        glm::vec3 horizon{0.70f, 0.80f, 0.92f};
        glm::vec3 ground{0.45f, 0.50f, 0.52f};  // below the horizon, behind the far ground
        glm::vec3 towardsSun{0.0f, 1.0f, 0.0f};
        glm::vec3 sunColour{1.0f, 0.95f, 0.8f};  // the disc; zero hides it
        glm::vec3 towardsMoon{0.0f, -1.0f, 0.0f};
        float moon = 0.0f;    // 0..1 how bright the moon's disc shows
        float stars = 0.0f;   // 0..1
        float clouds = 0.0f;  // 0..1 how much of the sky a flat cloud layer covers
    } sky;
};

}  // namespace eng
