#pragma once
#include <glm/glm.hpp>

namespace eng::ui {

// UI coordinates are reference units of a 1920x1080 canvas with y up, (0,0) bottom left.
inline constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};

struct Rect {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Where an element sits: anchors are fractions of the parent's rectangle, the pivot a fraction
// of the element's own; the anchored position moves the pivot away from the anchor point and
// the size delta adds to the stretch of the anchors (the full size when both anchors are equal).
struct RectSpec {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 scale{1.0f};
};

// Maps an element's own units to canvas units: canvas = offset + scale * local.
struct Placement {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    Rect local;  // the element's rectangle in its parent's units before its own scale
    Rect canvas; // the rectangle on the canvas, every scale applied
    glm::vec2 Apply(glm::vec2 local) const { return offset + scale * local; }
};

// The element's placement inside a parent whose rectangle (in the parent's own units) is
// `parentLocal` and whose mapping to the canvas is `parent`.
Placement Place(const RectSpec& spec, const Rect& parentLocal, const Placement& parent);

// Pixels per reference unit for a screen, blending width and height matching in log space:
// match 0 keeps the width, 1 the height.
float CanvasScale(glm::vec2 screenPixels, float match = 0.5f);

// Canvas units (y up) to screen pixels (y down) and back.
glm::vec2 CanvasToScreen(glm::vec2 canvas, glm::vec2 screenPixels, float scale);
glm::vec2 ScreenToCanvas(glm::vec2 screen, glm::vec2 screenPixels, float scale);

}  // namespace eng::ui
