#include "engine/physics/SegmentBox.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

// The squared distance of p from the box.
float Outside2(glm::vec3 half, glm::vec3 p) {
    const glm::vec3 e = glm::max(glm::abs(p) - half, glm::vec3(0.0f));
    return glm::dot(e, e);
}

}  // namespace

SegmentBoxClosest ClosestSegmentBox(glm::vec3 half, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = b - a;
    // Joints: where the segment crosses the plane of a face.
    std::array<float, 8> joints{};
    int n = 0;
    joints[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (float side : {-half[i], half[i]}) {
            const float t = (side - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) joints[n++] = t;
        }
    }
    joints[n++] = 1.0f;
    std::sort(joints.begin(), joints.begin() + n);

    float bestT = 0.0f;
    float best = Outside2(half, a);
    for (int k = 0; k + 1 < n && best > 0.0f; ++k) {
        const float t0 = joints[k], t1 = joints[k + 1];
        if (!(t1 > t0)) continue;
        // Between two joints every axis stays on one side of the box (or within it), so the
        // squared distance is one quadratic: the sum over the axes outside of (p_i - face_i)^2.
        const glm::vec3 mid = a + d * (0.5f * (t0 + t1));
        float num = 0.0f, den = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float face = mid[i] > half[i] ? half[i] : mid[i] < -half[i] ? -half[i] : NAN;
            if (std::isnan(face)) continue;
            num += d[i] * (a[i] - face);
            den += d[i] * d[i];
        }
        const float t = den > 0.0f ? std::clamp(-num / den, t0, t1) : t0;
        for (float c : {t, t1}) {
            const float f = Outside2(half, a + d * c);
            if (f < best) {
                best = f;
                bestT = c;
            }
        }
    }
    SegmentBoxClosest out;
    out.onSegment = a + d * bestT;
    out.onBox = glm::clamp(out.onSegment, -half, half);
    out.distance = std::sqrt(best);
    return out;
}

}  // namespace eng
