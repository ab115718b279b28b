#pragma once
#include <glm/glm.hpp>
#include <string>

namespace eng {
class Engine;
class Scene;
class GameObject;
}  // namespace eng

namespace vornet::scenes {

// A figure of six capsule parts (body, head, two arms, two legs) standing on the ground at
// `position`: how characters are drawn until their models exist.
eng::GameObject* BuildCapsuleFigure(eng::Scene& scene, const std::string& name, glm::vec3 position,
                                    glm::vec4 colour);

// The render test: ground, `boxes` instanced boxes, `figures` capsule figures, a Chinese
// label, a UI panel with a button and a progress bar, lines and particles.
void BuildRenderTest(eng::Scene& scene, int boxes, int figures);

// "render-test": BuildRenderTest with a few hundred boxes.
void RegisterRenderTestScene(eng::Engine& engine);

}  // namespace vornet::scenes
