/*
 * Paints cartoon faces in code onto a white square pixel buffer and packs such buffers as PNG
 * bytes. DrawFace takes one row of the style table and lays down eyes, brows, cheeks and mouth
 * through the canvas, whose arcs break into lines, lines into filled ellipses, and ellipses into
 * clipped pixel writes. Paint is opaque, so the order of the calls decides what stays visible.
 * EncodePng does not depend on the drawing and takes a tightly packed RGBA buffer.
 */
#include "tools/chargen/Faces.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace chargen {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

class Canvas {
  public:
    Canvas() : px_(std::size_t(kFaceSize * kFaceSize * 4), 255) {}
    // Pixels outside the square are dropped here, so shapes may overhang the border and callers
    // need no clipping of their own.
    void Put(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= kFaceSize || y >= kFaceSize) return;
        std::uint8_t* p = &px_[std::size_t((y * kFaceSize + x) * 4)];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    // Filled ellipse; cut > 0 removes the part above cy - cut * ry (eyelid line).
    void Ellipse(float cx, float cy, float rx, float ry, Rgb c, float cut = -1.0f) {
        for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
            for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
                // The pixel centre is tested, and offsets are scaled by the radii so that the rim
                // lies at distance 1. Both radii must be non-zero.
                const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
                if (dx * dx + dy * dy > 1.0f) continue;
                if (cut > 0.0f && dy < -cut) continue;
                Put(x, y, c);
            }
    }
    // Stamps overlapping discs of diameter w along the segment, which also gives it round ends.
    void Line(float x0, float y0, float x1, float y1, float w, Rgb c) {
        // Two stamps per pixel of the longer axis leave no gaps. The + 1 keeps steps above zero,
        // so a zero-length line still draws a dot instead of dividing by zero.
        const int steps = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2.0f) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            Ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w * 0.5f, w * 0.5f, c);
        }
    }
    // An arc of a circle from angle a0 to a1 (radians, 0 = right, positive = down).
    void Arc(float cx, float cy, float rx, float ry, float a0, float a1, float w, Rgb c) {
        const int n = 24;
        for (int i = 0; i < n; ++i) {
            const float t0 = a0 + (a1 - a0) * float(i) / float(n);
            const float t1 = a0 + (a1 - a0) * float(i + 1) / float(n);
            Line(cx + std::cos(t0) * rx, cy + std::sin(t0) * ry, cx + std::cos(t1) * rx,
                 cy + std::sin(t1) * ry, w, c);
        }
    }
    std::vector<std::uint8_t> px_;
};

// The table below fills this by position, so a field added or moved here must be matched in every
// row.
struct FaceStyle {
    float eyeW, eyeH;  // eye size in pixels
    Rgb iris;
    int brow;   // 0 soft, 1 straight, 2 angry, 3 worried
    int mouth;  // 0 smile, 1 small, 2 open, 3 cat, 4 flat, 5 grin
    bool blush;
    bool lashes;
};

const FaceStyle kFaces[kFaceCount] = {
    {13, 15, {90, 50, 30}, 0, 0, true, true},    {12, 12, {30, 30, 40}, 1, 1, false, false},
    {14, 17, {40, 90, 170}, 0, 2, true, true},   {11, 10, {60, 40, 30}, 2, 4, false, false},
    {13, 16, {50, 130, 70}, 3, 1, true, true},   {12, 13, {110, 60, 30}, 1, 5, false, false},
    {15, 17, {150, 50, 120}, 0, 3, true, true},  {12, 9, {40, 40, 40}, 2, 4, false, false},
    {13, 14, {200, 120, 40}, 0, 0, false, true}, {12, 13, {60, 40, 30}, 1, 0, false, false},
    {14, 16, {30, 30, 40}, 3, 2, true, true},    {11, 12, {90, 50, 30}, 1, 1, false, false},
    {14, 15, {180, 40, 40}, 2, 5, false, true},  {13, 15, {60, 150, 190}, 0, 3, true, true},
};

}  // namespace

std::vector<std::uint8_t> DrawFace(int no, bool blink) {
    // An out-of-range number falls back to the first or last face instead of reading past the
    // table.
    const FaceStyle& f = kFaces[std::clamp(no, 0, kFaceCount - 1)];
    Canvas c;
    const Rgb dark{40, 28, 28}, white{255, 255, 255}, mouthC{170, 60, 60}, blushC{245, 170, 170};
    const float eyeY = 50.0f, mouthY = 100.0f, browY = eyeY - f.eyeH - 8.0f;
    for (int s = -1; s <= 1; s += 2) {
        const float ex = 64.0f + float(s) * 23.0f;
        // Only the eye differs between the two variants. Brows, blush and mouth are drawn the same
        // way, so nothing else jumps when the textures are swapped.
        if (blink) {
            c.Arc(ex, eyeY - 2.0f, f.eyeW, f.eyeH * 0.5f, 0.15f, 2.99f, 3.0f, dark);
        } else {
            c.Ellipse(ex, eyeY, f.eyeW + 1.5f, f.eyeH + 1.5f, dark);
            // The cut leaves the dark ellipse showing as a thick upper lid. With eyeH 15 the white
            // has ry 13.5 around y 51, so it starts near y 43.6 instead of 37.5.
            c.Ellipse(ex, eyeY + 1.0f, f.eyeW - 1.0f, f.eyeH - 1.5f, white, 0.55f);
            c.Ellipse(ex, eyeY + 2.0f, f.eyeW * 0.62f, f.eyeH * 0.78f, f.iris);
            c.Ellipse(ex, eyeY + 3.0f, f.eyeW * 0.3f, f.eyeH * 0.4f, dark);
            c.Ellipse(ex - 3.0f * float(s), eyeY - 3.0f, 2.5f, 2.5f, white);
            if (f.lashes)
                c.Line(ex + float(s) * f.eyeW, eyeY - f.eyeH * 0.6f,
                       ex + float(s) * (f.eyeW + 4.0f), eyeY - f.eyeH * 0.9f, 2.5f, dark);
        }
        // Brows: the inner end (toward the middle) moves for angry and worried faces.
        const float inner = ex - float(s) * 9.0f, outer = ex + float(s) * 10.0f;
        // y grows downward, so 5 lowers the inner end into a frown and -4 lifts it.
        const float tilt = f.brow == 2 ? 5.0f : f.brow == 3 ? -4.0f : 0.0f;
        if (f.brow == 0)
            c.Arc(ex, browY + 5.0f, 10.0f, 5.0f, 3.6f, 5.8f, 2.5f, dark);
        else
            c.Line(inner, browY + tilt, outer, browY, f.brow == 1 ? 3.5f : 3.0f, dark);
        if (f.blush) c.Ellipse(ex + float(s) * 6.0f, eyeY + f.eyeH + 9.0f, 7.0f, 3.0f, blushC);
    }
    switch (f.mouth) {
        case 0:
            c.Arc(64, mouthY - 6, 9, 6, 0.3f, 2.84f, 2.5f, mouthC);
            break;
        case 1:
            c.Ellipse(64, mouthY, 3.5f, 2.0f, mouthC);
            break;
        case 2:
            c.Ellipse(64, mouthY, 7.0f, 5.5f, mouthC);
            c.Ellipse(64, mouthY + 2, 4.0f, 2.5f, Rgb{230, 120, 120});
            break;
        case 3:
            c.Arc(59, mouthY - 3, 5, 4, 0.2f, 2.9f, 2.2f, mouthC);
            c.Arc(69, mouthY - 3, 5, 4, 0.2f, 2.9f, 2.2f, mouthC);
            break;
        case 4:
            c.Line(57, mouthY, 71, mouthY, 2.5f, mouthC);
            break;
        default:
            // The cut flattens the top of the mouth to just above mouthY, and the white line drawn
            // after it becomes the teeth.
            c.Ellipse(64, mouthY, 10.0f, 4.5f, mouthC, 0.1f);
            c.Line(55, mouthY, 73, mouthY, 2.0f, white);
            break;
    }
    return c.px_;
}

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int w, int h) {
    std::vector<std::uint8_t> out;
    // The lambda captures nothing because the library wants a plain function pointer; the output
    // vector travels through ctx instead. Chunks are appended in the order they arrive, and the
    // result stays empty if encoding fails.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<std::uint8_t*>(data),
                      static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

}  // namespace chargen
