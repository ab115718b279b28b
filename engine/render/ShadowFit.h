#pragma once
#include <glm/glm.hpp>

namespace eng {

// The sun's view for the shadow map: an orthographic box around the part of the camera's
// frustum from its near plane to `distance`, bounded by a sphere (so turning the camera never
// changes the box's size) and moved only in whole shadow-map texels (so moving the camera never
// makes shadow edges crawl).
struct ShadowFitInput {
    glm::mat4 cameraWorld{1.0f};  // the camera's local-to-world matrix (looks along +z)
    float fieldOfView = 60.0f;    // vertical, degrees
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.3f;
    float distance = 60.0f;                     // shadows reach this far along the view
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    int mapSize = 2048;
};

struct ShadowFit {
    glm::mat4 viewProj{1.0f};
    glm::vec3 centre{0.0f};  // of the bounding sphere, snapped
    float radius = 1.0f;
    float texel = 0.0f;  // world size of one shadow-map texel
};

ShadowFit FitShadow(const ShadowFitInput& in);

}  // namespace eng
