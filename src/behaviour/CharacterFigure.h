#pragma once
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace vornet {

// What a character is drawn as until the character models exist: a figure of four parts (legs,
// body, head, hair) made of shared capsule and sphere meshes, so every figure with the same
// look is drawn in one instanced call. Physics gives it a capsule collider of the same size,
// navigation an agent of its radius.
class CharacterFigure : public eng::Component {
  public:
    float height = 1.6f;
    float radius = 0.3f;
    glm::vec3 color{0.9f, 0.9f, 0.9f};  // the clothes
    int hairColor = 0;

    // Clothes by kind (0 girl, 1 boy, 2 teacher, 3 the player, 4 a body) and the hair colour
    // number of the character data; rebuilds the parts.
    void SetLook(int kind, int hairColorNo);
    // Shows or hides the drawn parts (hidden once the character has its real model).
    void SetDrawn(bool on);
    void Awake() override { Build(); }
    void Inspect(eng::Inspector& in) const override {
        in.Field("height", height);
        in.Field("radius", radius);
        in.Field("color", color);
        in.Field("hairColor", hairColor);
    }

  private:
    void Build();
    eng::Handle<eng::GameObject> parts_;
};

// Puts a character at a place, through its navigation agent when it has one so the agent does
// not pull the body back to where it was.
void WarpCharacter(eng::GameObject& character, glm::vec3 position, glm::quat rotation);

}  // namespace vornet
