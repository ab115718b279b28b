#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

// A view into the world through its object's transform: looking along the object's +Z with
// +Y up and +X to the right on screen (a left-handed view).
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    glm::vec4 clearColour{0.55f, 0.7f, 0.85f, 1.0f};
    bool occlusionCulling =
        true;  // kept for the game's see-through toggle; nothing is occluded early
    // View distance per layer; 0 means up to farClip.
    std::array<float, 32> layerCullDistances{};

    void SetCullDistances(const std::array<float, 32>& d) { layerCullDistances = d; }
    // Whether an object of `layer` whose bounds reach `radius` around `distance` is drawn.
    bool WithinCullDistance(int layer, float distance, float radius = 0.0f) const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Viewport coordinates: (0,0) bottom left, (1,1) top right; z is the distance in front of
    // the camera (negative behind).
    glm::vec3 WorldToViewportPoint(glm::vec3 world, float aspect) const;

    // The camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* Main(Engine& engine);

    void Inspect(Inspector& in) const override;
};

}  // namespace eng
