#pragma once
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace vornet {

// What a character is drawn as and how big its body is until the character models exist: an
// upright capsule in the character's colour. The renderer draws it; physics gives it a capsule
// collider of the same size; navigation an agent of its radius.
class CharacterFigure : public eng::Component {
  public:
    float height = 1.6f;
    float radius = 0.3f;
    glm::vec3 color{0.9f, 0.9f, 0.9f};

    void Inspect(eng::Inspector& in) const override {
        in.Field("height", height);
        in.Field("radius", radius);
        in.Field("color", color);
    }
};

// Puts a character at a place. Goes through the navigation agent once characters have one, so
// the agent does not pull the body back to where it was.
void WarpCharacter(eng::GameObject& character, glm::vec3 position, glm::quat rotation);

}  // namespace vornet
