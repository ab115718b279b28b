#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace eng {

// A texture of one line of text (Chinese included) centred on a plain background, rasterised
// on the CPU from the system's CJK font with stb_truetype: for signs and boards in the world,
// which need text that sits in depth like any surface (the ImGui atlas only draws on top).
// The text is scaled to fit `width` x `height` pixels with a margin. The font file is read once
// per rasteriser; without one every texture is the bare background (logged once).
class TextRasterizer {
  public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool hasFont() const { return font_ != nullptr; }
    TexturePtr Make(std::string_view utf8, int width, int height, glm::vec4 ink,
                    glm::vec4 background) const;

  private:
    struct Font;
    Font* font_ = nullptr;
};

}  // namespace eng
