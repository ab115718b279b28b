/*
 * Turns a sign's text into its material's texture just before the board is first drawn: SignBoard
 * holds the data and asks the shared SignPainter, which creates its rasterizer on first use.
 */
#include "src/world/SignBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextTexture.h"

namespace vornet::world {

SignPainter::SignPainter() = default;
SignPainter::~SignPainter() = default;

void SignPainter::Paint(eng::Material& material, const std::string& text, glm::vec2 size,
                        glm::vec3 colour, glm::vec3 ink) {
    if (!raster_) raster_ = std::make_unique<eng::TextRasterizer>();
    if (!raster_->hasFont()) return;  // logged once; the board keeps its plain colour
    // 96 texels per board height, the width in proportion.
    const int h = 96;
    // A 2.0 by 0.6 board gets 96 * 2.0 / 0.6 = 320 texels.
    const int w =
        std::clamp(int(std::lround(float(h) * size.x / std::max(size.y, 0.01f))), 16, 1024);
    material.SetColour(glm::vec4(1.0f));
    material.SetTexture("_MainTex",
                        raster_->Make(text, w, h, glm::vec4(ink, 1.0f), glm::vec4(colour, 1.0f)));
}

void SignBoard::OnWillRenderObject() {
    if (painted) return;
    // Set before painting, so a missing painter, material or font is not tried again every frame.
    painted = true;
    if (SignPainter* p = painter.get(); p && material) p->Paint(*material, text, size, colour, ink);
}

}  // namespace vornet::world
