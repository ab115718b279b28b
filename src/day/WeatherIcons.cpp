/*
 * Paints the weather icons in code. Picture turns an icon into an ordered list of shapes, each a
 * colour with an inside test, and DrawWeatherIcon samples that list for every pixel and packs the
 * result into an RGBA texture. The shapes know nothing of pixels, so one picture serves every
 * size. The list order is the depth order: moving an entry changes what hides what.
 */
#include "src/day/WeatherIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vornet {
namespace {

// A picture is a list of filled shapes in a 0..1 square (y down), painted in order.
struct Shape {
    // The builders below capture their numbers by value, so a shape stays valid after the function
    // that made it returns.
    std::function<bool(float x, float y)> inside;
    glm::vec4 colour;
};

bool InDisc(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Distance from a point to a segment, for strokes.
float SegmentDistance(float x, float y, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // `t` is how far along the segment the nearest point lies. Clamping it measures from an end
    // point beyond the ends: for (0,0)-(1,0) and the point (2,0), t drops from 2 to 1 and the
    // distance is 1. A segment of no length uses t = 0, which avoids dividing by zero.
    const float t =
        len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    const float px = x0 + t * dx - x, py = y0 + t * dy - y;
    return std::sqrt(px * px + py * py);
}

Shape Disc(float cx, float cy, float r, glm::vec4 c) {
    return {[=](float x, float y) { return InDisc(x, y, cx, cy, r); }, c};
}

// Covers half the width on each side and, as the distance is also measured from the end points,
// gets round ends reaching that far past them.
Shape Stroke(float x0, float y0, float x1, float y1, float width, glm::vec4 c) {
    return {[=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) <= width * 0.5f; },
            c};
}

// A cloud: three puffs on a flat base, centred at (cx, cy), `s` wide.
Shape Cloud(float cx, float cy, float s, glm::vec4 c) {
    return {[=](float x, float y) {
                const float u = (x - cx) / s, v = (y - cy) / s;
                // The box fills in below the middle puff, whose bottom is at -0.08 + 0.3 = 0.22.
                // It stops at 0.27, where both outer puffs end (0.05 + 0.22 and 0.07 + 0.2), and
                // that makes the base flat.
                return InDisc(u, v, -0.25f, 0.05f, 0.22f) || InDisc(u, v, 0.05f, -0.08f, 0.3f) ||
                       InDisc(u, v, 0.3f, 0.07f, 0.2f) ||
                       (u > -0.25f && u < 0.3f && v > 0.0f && v < 0.27f);
            },
            c};
}

// Eight rays, an eighth of a turn apart (0.785398 is pi/4), start clear of the disc at 1.35 r.
// With their round ends they reach 1.925 r, so a centred sun must keep r below about 0.26 to stay
// in the square.
void Sun(std::vector<Shape>& out, float cx, float cy, float r) {
    const glm::vec4 yellow{1.0f, 0.82f, 0.2f, 1.0f};
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 0.785398f;
        out.push_back(Stroke(cx + std::cos(a) * r * 1.35f, cy + std::sin(a) * r * 1.35f,
                             cx + std::cos(a) * r * 1.8f, cy + std::sin(a) * r * 1.8f, r * 0.25f,
                             yellow));
    }
    out.push_back(Disc(cx, cy, r, yellow));
}

void Drops(std::vector<Shape>& out, int count, float length, glm::vec4 c) {
    for (int i = 0; i < count; ++i) {
        // Spreads the drops evenly from 0.28 to 0.72; a single one sits at 0.5 and avoids the
        // division by zero. Every second drop starts 0.08 lower, so they don't form a straight
        // row.
        const float x = 0.28f + 0.44f * (count > 1 ? float(i) / float(count - 1) : 0.5f);
        const float y = 0.66f + (i % 2) * 0.08f;
        out.push_back(Stroke(x, y, x - 0.05f, y + length, 0.045f, c));
    }
}

void Flakes(std::vector<Shape>& out, int count) {
    const glm::vec4 snow{0.85f, 0.93f, 1.0f, 1.0f};
    for (int i = 0; i < count; ++i) {
        const float x = 0.26f + 0.48f * (count > 1 ? float(i) / float(count - 1) : 0.5f);
        // Three heights in turn; the lowest flake ends at 0.86 + 0.04 = 0.9.
        const float y = 0.7f + (i % 3) * 0.08f;
        out.push_back(Disc(x, y, 0.04f, snow));
    }
}

// A value without a case leaves the list empty, which paints a fully transparent texture.
std::vector<Shape> Picture(WeatherIcon icon) {
    const glm::vec4 white{0.96f, 0.97f, 1.0f, 1.0f};
    const glm::vec4 grey{0.7f, 0.73f, 0.78f, 1.0f};
    const glm::vec4 dark{0.42f, 0.45f, 0.52f, 1.0f};
    const glm::vec4 rain{0.3f, 0.6f, 1.0f, 1.0f};
    std::vector<Shape> s;
    switch (icon) {
        case WeatherIcon::Clear:
            Sun(s, 0.5f, 0.5f, 0.22f);
            break;
        case WeatherIcon::MostlyClear:
            Sun(s, 0.42f, 0.42f, 0.2f);
            s.push_back(Cloud(0.68f, 0.72f, 0.36f, white));
            break;
        case WeatherIcon::PartlyCloudy:
            Sun(s, 0.36f, 0.36f, 0.18f);
            s.push_back(Cloud(0.56f, 0.6f, 0.66f, white));
            break;
        case WeatherIcon::MostlyCloudy:
            // The grey cloud goes in first so that the white one overlaps it.
            s.push_back(Cloud(0.62f, 0.38f, 0.5f, grey));
            s.push_back(Cloud(0.45f, 0.58f, 0.7f, white));
            break;
        case WeatherIcon::LightRain:
            s.push_back(Cloud(0.5f, 0.4f, 0.75f, grey));
            Drops(s, 3, 0.12f, rain);
            break;
        case WeatherIcon::HeavyRain:
            s.push_back(Cloud(0.5f, 0.38f, 0.8f, dark));
            // The longest reach is 0.66 + 0.08 + 0.22 = 0.96, just inside the square; longer drops
            // would be cut off at the bottom.
            Drops(s, 6, 0.22f, rain);
            break;
        case WeatherIcon::ThunderStorms:
            s.push_back(Cloud(0.5f, 0.36f, 0.8f, dark));
            Drops(s, 4, 0.16f, rain);
            // The three strokes share their end points, and the round ends close the corners of
            // the bolt. They come after the rain to lie in front of it.
            s.push_back(Stroke(0.55f, 0.55f, 0.44f, 0.72f, 0.07f, {1.0f, 0.9f, 0.2f, 1.0f}));
            s.push_back(Stroke(0.44f, 0.72f, 0.56f, 0.74f, 0.07f, {1.0f, 0.9f, 0.2f, 1.0f}));
            s.push_back(Stroke(0.56f, 0.74f, 0.46f, 0.93f, 0.07f, {1.0f, 0.9f, 0.2f, 1.0f}));
            break;
        case WeatherIcon::LightSnow:
            s.push_back(Cloud(0.5f, 0.4f, 0.75f, grey));
            Flakes(s, 3);
            break;
        case WeatherIcon::HeavySnow:
            s.push_back(Cloud(0.5f, 0.38f, 0.8f, dark));
            Flakes(s, 7);
            break;
        case WeatherIcon::Foggy:
            for (int i = 0; i < 4; ++i) {
                const float y = 0.3f + 0.14f * float(i);
                const float inset = (i % 2) * 0.08f;
                s.push_back(Stroke(0.18f + inset, y, 0.82f - inset, y, 0.07f, grey));
            }
            break;
        case WeatherIcon::Windy: {
            const glm::vec4 gust{0.75f, 0.85f, 0.95f, 1.0f};
            s.push_back(Stroke(0.12f, 0.4f, 0.7f, 0.4f, 0.05f, gust));
            s.push_back(Stroke(0.2f, 0.55f, 0.85f, 0.55f, 0.05f, gust));
            s.push_back(Stroke(0.1f, 0.7f, 0.6f, 0.7f, 0.05f, gust));
            s.push_back(Disc(0.78f, 0.3f, 0.07f, {0.95f, 0.55f, 0.15f, 1.0f}));
            s.push_back(Disc(0.3f, 0.82f, 0.06f, {0.85f, 0.35f, 0.1f, 1.0f}));
            break;
        }
    }
    return s;
}

}  // namespace

std::string_view EnumName(WeatherIcon icon) {
    // Indexed by the enum's number, so the names must stay in the enum's order.
    constexpr std::string_view kNames[kWeatherIconCount] = {
        "ClearWeatherIcon",         "MostlyClearWeatherIcon", "PartlyCloudyWeatherIcon",
        "MostlyCloudyWeatherIcon",  "LightRainWeatherIcon",   "HeavyRainWeatherIcon",
        "ThunderStormsWeatherIcon", "LightSnowWeatherIcon",   "HeavySnowWeatherIcon",
        "FoggyWeatherIcon",         "WindyWeatherIcon"};
    const int i = static_cast<int>(icon);
    return i >= 0 && i < kWeatherIconCount ? kNames[i] : "ClearWeatherIcon";
}

eng::TexturePtr DrawWeatherIcon(WeatherIcon icon, int size) {
    // Zero or negative sizes become 8, and the buffer stays within 512 x 512 x 4 bytes; the
    // texture may therefore differ from the size asked for.
    size = std::clamp(size, 8, 512);
    const std::vector<Shape> shapes = Picture(icon);
    std::vector<std::uint8_t> rgba(std::size_t(size) * size * 4, 0);
    constexpr int kSub = 4;  // 4x4 samples a pixel for smooth edges
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            glm::vec4 acc(0.0f);
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples lie at the centres of the sub-cells: in pixel 0 they are at 0.125,
                    // 0.375, 0.625 and 0.875 of its width.
                    const float x = (px + (sx + 0.5f) / kSub) / size;
                    const float y = (py + (sy + 0.5f) / kSub) / size;
                    glm::vec4 c(0.0f);
                    for (const Shape& sh : shapes)
                        if (sh.inside(x, y)) c = sh.colour;  // later shapes paint over earlier
                    // Colour is weighted by alpha before summing; otherwise the black of empty
                    // samples would darken the edges.
                    acc += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            acc /= float(kSub * kSub);
            // Undoes that weighting. With 4 of 16 samples in a yellow disc, alpha is 0.25 and the
            // colour comes back as the full yellow, stored with alpha 64. A pixel no shape touches
            // has alpha 0 and skips the division.
            const glm::vec3 colour = acc.a > 0 ? glm::vec3(acc) / acc.a : glm::vec3(0.0f);
            std::uint8_t* out = &rgba[(std::size_t(py) * size + px) * 4];
            for (int k = 0; k < 3; ++k)
                out[k] = std::uint8_t(std::lround(colour[k] * 255.0f));
            out[3] = std::uint8_t(std::lround(acc.a * 255.0f));
        }
    return std::make_shared<eng::Texture>(std::string(EnumName(icon)), size, size, std::move(rgba));
}

}  // namespace vornet
