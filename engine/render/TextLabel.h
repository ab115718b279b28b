#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Inspector.h"

namespace eng {

// Text floating at its object's world position (plus `offset`), drawn facing the screen at a
// fixed pixel size (scaled to the reference height of 1080): names and floating texts over heads.
class TextLabel : public Component {
  public:
    TextLabel() = default;
    explicit TextLabel(std::string t, glm::vec4 c = glm::vec4(1.0f), float s = 32.0f)
        : text(std::move(t)), colour(c), size(s) {}

    std::string text;
    glm::vec4 colour{1.0f};
    float size = 32.0f;  // pixels at 1080 lines
    glm::vec3 offset{0.0f};
    bool outline = true;  // a dark rim so white text reads on a bright sky

    void Inspect(Inspector& in) const override {
        in.Field("text", text);
        in.Field("color", colour);
        in.Field("fontSize", size);
    }
};

}  // namespace eng
