/*
 * Turns anchored rectangles into canvas rectangles, and canvas points into screen pixels and back.
 * Place needs the parent's finished Placement, so parents come before children.
 */
#include "engine/ui/Layout.h"

#include <cmath>

namespace eng::ui {

Placement Place(const RectSpec& s, const Rect& parentLocal, const Placement& parent) {
    const glm::vec2 psize = parentLocal.size();
    const glm::vec2 aMin = parentLocal.min + psize * s.anchorMin;
    const glm::vec2 aMax = parentLocal.min + psize * s.anchorMax;
    const glm::vec2 size = (aMax - aMin) + s.sizeDelta;
    const glm::vec2 pivotPos = aMin + (aMax - aMin) * s.pivot + s.anchoredPosition;
    Placement p;
    p.local = {pivotPos - size * s.pivot, pivotPos - size * s.pivot + size};
    // Own scale about the pivot, then the parent's mapping.
    p.scale = parent.scale * s.scale;
    // Keeps the pivot fixed under scaling: with an identity parent, pivot 100 and scale 2 give
    // offset -100, and 100 maps back to 100.
    p.offset = parent.offset + parent.scale * (pivotPos - s.scale * pivotPos);
    const glm::vec2 a = p.Apply(p.local.min), b = p.Apply(p.local.max);
    // A negative scale swaps the corners, so they are sorted again.
    p.canvas = {glm::min(a, b), glm::max(a, b)};
    return p;
}

float CanvasScale(glm::vec2 screen, float match) {
    if (!(screen.x > 0 && screen.y > 0)) return 1.0f;
    const float lw = std::log2(screen.x / kReferenceResolution.x);
    const float lh = std::log2(screen.y / kReferenceResolution.y);
    // 3840x1080 with match 0.5 gives logs 1 and 0, so about 1.41.
    return std::exp2(lw + (lh - lw) * match);
}

glm::vec2 CanvasToScreen(glm::vec2 c, glm::vec2 screen, float scale) {
    return {c.x * scale, screen.y - c.y * scale};
}
glm::vec2 ScreenToCanvas(glm::vec2 s, glm::vec2 screen, float scale) {
    return {s.x / scale, (screen.y - s.y) / scale};
}

}  // namespace eng::ui
