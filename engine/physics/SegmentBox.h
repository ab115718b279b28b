#pragma once
#include <glm/glm.hpp>

namespace eng {

// The closest points of a line segment and a solid box, both in the box's frame: the box is
// centred on the origin, axis-aligned, with half extents `half` (each at least zero).
struct SegmentBoxClosest {
    float distance = 0.0f;   // zero when the segment touches or passes through the box
    glm::vec3 onSegment{0};  // a point of the segment at that distance from the box
    glm::vec3 onBox{0};      // the point of the box nearest to `onSegment`
};

// Exact, not iterative: the squared distance from the box along the segment is a convex
// piecewise quadratic with at most six joints (where the segment crosses a face's plane),
// each piece minimised in closed form.
SegmentBoxClosest ClosestSegmentBox(glm::vec3 half, glm::vec3 a, glm::vec3 b);

}  // namespace eng
