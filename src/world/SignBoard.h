#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace eng {
class TextRasterizer;
}

namespace vornet::world {

// Paints the text of signs, once each, the first time a sign is about to be drawn: headless
// runs never draw and never read the font, and a window attached after the town was built
// still gets its signs. Holds the one font reader all signs share. On the "Dressing" object.
class SignPainter : public eng::Component {
  public:
    SignPainter();
    ~SignPainter() override;
    void Paint(eng::Material& material, const std::string& text, glm::vec2 size, glm::vec3 colour,
               glm::vec3 ink);

  private:
    std::unique_ptr<eng::TextRasterizer> raster_;
};

// A sign board of the level: its material gets the texture of its text from the painter.
class SignBoard : public eng::Component {
  public:
    std::string text;
    glm::vec2 size{2.0f, 0.6f};
    glm::vec3 colour{0.2f}, ink{1.0f};
    eng::MaterialPtr material;
    eng::Handle<SignPainter> painter;
    bool painted = false;

    void OnWillRenderObject() override;
    void Inspect(eng::Inspector& in) const override {
        in.Field("text", text);
        in.Field("painted", painted);
    }
};

}  // namespace vornet::world
