/*
 * Rasterises a line of text into an RGBA texture on the CPU. The constructor loads the font once;
 * Make measures the line in font units, picks a scale that fits, gathers glyph coverage in a float
 * buffer and finally blends ink over background by that coverage. Without a font the coverage
 * stays 0 and the same blend yields the plain background.
 */
#include "engine/render/TextTexture.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Fonts.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// The font with Chinese glyphs the UI uses, found through the asset layer's search list
// (engine/platform/Fonts.h).
std::vector<unsigned char> ReadFont() {
    auto f = platform::FindCjkFont();
    if (!f) return {};
    return {f->bytes.begin(), f->bytes.end()};
}

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, not 127.
std::uint8_t Byte(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// info points into data, so the two live together and data must not change after stbtt_InitFont.
struct TextRasterizer::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info;
};

TextRasterizer::TextRasterizer() {
    auto f = std::make_unique<Font>();
    f->data = ReadFont();
    const int offset = f->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, f->data.data(), offset)) {
        log::Warn("render: no Chinese font (assets fonts/ or the system's); signs show blank");
        return;
    }
    // Ownership passes to font_ only after success; the early return above frees the Font and
    // leaves font_ null.
    font_ = f.release();
}

TextRasterizer::~TextRasterizer() {
    delete font_;
}

TexturePtr TextRasterizer::Make(std::string_view utf8, int width, int height, glm::vec4 ink,
                                glm::vec4 background) const {
    width = std::clamp(width, 4, 2048);
    height = std::clamp(height, 4, 2048);
    std::vector<float> cover(std::size_t(width) * std::size_t(height), 0.0f);
    if (font_) {
        const stbtt_fontinfo& info = font_->info;
        const std::vector<unsigned> text = DecodeUtf8(utf8);
        // Lay the line out at a trial size, then scale it to fit the margins.
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        float advance = 0.0f;
        for (unsigned c : text) {
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, int(c), &adv, &lsb);
            advance += float(adv);
        }
        // descent is negative for depth below the baseline, so subtracting it adds that depth.
        const float lineHeight = float(ascent - descent);
        // For 256 by 100 pixels, ascent 800, descent -200 and advance 4000, fitH is 0.072 and fitW
        // about 0.0563, so the width decides; x starts near 15.4 and the baseline lies near 66.9.
        const float fitH = 0.72f * float(height) / lineHeight;
        // Empty text has no advance, so the division is skipped.
        const float fitW = advance > 0 ? 0.88f * float(width) / advance : fitH;
        const float scale = std::min(fitH, fitW);
        float x = (float(width) - advance * scale) * 0.5f;
        const float baseline = (float(height) - lineHeight * scale) * 0.5f + float(ascent) * scale;
        for (unsigned c : text) {
            int adv = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointHMetrics(&info, int(c), &adv, &lsb);
            stbtt_GetCodepointBitmapBox(&info, int(c), scale, scale, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                std::vector<unsigned char> glyph(std::size_t(gw) * std::size_t(gh));
                stbtt_MakeCodepointBitmap(&info, glyph.data(), gw, gh, gw, scale, scale, int(c));
                // The glyph box is relative to the pen and the baseline with y pointing down, so a
                // y0 above the baseline is negative.
                const int ox = int(x) + x0, oy = int(baseline) + y0;
                for (int gy = 0; gy < gh; ++gy)
                    for (int gx = 0; gx < gw; ++gx) {
                        const int px = ox + gx, py = oy + gy;
                        if (px < 0 || py < 0 || px >= width || py >= height) continue;
                        float& cell = cover[std::size_t(py) * std::size_t(width) + std::size_t(px)];
                        // Where glyph boxes overlap the stronger coverage wins; adding could pass
                        // 1, and overwriting would cut into the neighbour.
                        cell = std::max(cell, float(glyph[std::size_t(gy * gw + gx)]) / 255.0f);
                    }
            }
            // x stays fractional and is truncated per glyph, so rounding errors don't add up along
            // the line.
            x += float(adv) * scale;
        }
    }
    std::vector<std::uint8_t> rgba(cover.size() * 4);
    for (std::size_t i = 0; i < cover.size(); ++i) {
        const glm::vec4 c = glm::mix(background, ink, cover[i]);
        rgba[i * 4 + 0] = Byte(c.r);
        rgba[i * 4 + 1] = Byte(c.g);
        rgba[i * 4 + 2] = Byte(c.b);
        rgba[i * 4 + 3] = Byte(c.a);
    }
    return std::make_shared<Texture>("text " + std::string(utf8), width, height, std::move(rgba));
}

}  // namespace eng
