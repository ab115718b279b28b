#include "engine/anim/Jobs.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Clip.h"

namespace eng::anim {

namespace {

// Keys hold x, y, z, w, while this glm constructor takes w first.
glm::quat ToQuat(glm::vec4 v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// Normalizing the three basis columns strips joint scale, because quat_cast expects a pure
// rotation matrix.
glm::quat RotationOf(const glm::mat4& m) {
    const glm::mat3 r(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                      glm::normalize(glm::vec3(m[2])));
    return glm::normalize(glm::quat_cast(r));
}

// The shortest rotation taking unit vector `from` onto unit vector `to`.
glm::quat RotationBetween(glm::vec3 from, glm::vec3 to) {
    const float d = glm::dot(from, to);
    // For nearly opposite vectors both 1 + d and the cross product approach zero, leaving nothing
    // to normalize. Any perpendicular axis serves for the half turn: X cross `from`, or Y cross
    // `from` when `from` lies along X.
    if (d < -0.99999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 1, 0), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(from, to);
    // By the half-angle identities, (1 + cos, sin * axis) is a multiple of the wanted quaternion,
    // so normalizing replaces any trigonometry. At 90 degrees, w = 1 and |c| = 1 become 0.707
    // each, the cosine and sine of 45 degrees.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

// Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
float SafeAcos(float v) {
    return std::acos(std::clamp(v, -1.0f, 1.0f));
}

glm::vec3 Normalized(glm::vec3 v, glm::vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

// The first key after `time` (times.size() when there is none), as std::upper_bound finds it.
// With a cursor the search starts where it ended last time: a few steps forward for a clip
// played on, a search below the cursor after a loop or a jump back, a search above it after a
// long jump forward.
std::size_t KeyAfter(std::span<const float> times, float time, std::uint32_t* cursor) {
    if (!cursor) return std::upper_bound(times.begin(), times.end(), time) - times.begin();
    constexpr std::size_t kSteps = 4;
    const std::size_t n = times.size();
    std::size_t i = std::min<std::size_t>(*cursor, n);
    if (i > 0 && times[i - 1] > time) {
        i = std::upper_bound(times.begin(), times.begin() + i, time) - times.begin();
    } else {
        const std::size_t stop = std::min(n, i + kSteps);
        while (i < stop && times[i] <= time)
            ++i;
        if (i == stop && i < n)
            i = std::upper_bound(times.begin() + i, times.end(), time) - times.begin();
    }
    *cursor = static_cast<std::uint32_t>(i);
    return i;
}

// The key pair around `time` in one track and how far between them it is.
void FindKeys(std::span<const float> times, float time, std::uint32_t* cursor, std::size_t& k0,
              std::size_t& k1, float& alpha) {
    const std::size_t after = KeyAfter(times, time, cursor);
    if (after == 0) {
        k0 = k1 = 0;
        alpha = 0.0f;
        return;
    }
    if (after == times.size()) {
        k0 = k1 = times.size() - 1;
        alpha = 0.0f;
        return;
    }
    k1 = after;
    k0 = k1 - 1;
    const float span = times[k1] - times[k0];
    alpha = span > 0.0f ? (time - times[k0]) / span : 0.0f;
}

// The Hermite curve between keys k0 and k1 (`span` seconds apart) at `alpha` of the way, as
// glTF defines its cubic splines: each key's out tangent leaves it, the next key's in tangent
// arrives, both scaled by the time between the keys.
glm::vec4 Hermite(glm::vec4 v0, glm::vec4 out0, glm::vec4 v1, glm::vec4 in1, float span,
                  float alpha) {
    const float t = alpha, t2 = t * t, t3 = t2 * t;
    // Tangents are per second while t runs from 0 to 1, hence the factor `span`. The weights give
    // exactly v0 at t = 0 and v1 at t = 1.
    return (2 * t3 - 3 * t2 + 1) * v0 + (t3 - 2 * t2 + t) * span * out0 + (-2 * t3 + 3 * t2) * v1 +
           (t3 - t2) * span * in1;
}

}  // namespace

bool SamplingJob::Validate() const {
    return clip && binding.size() == clip->jointNames().size() && output.size() == rest.size() &&
           (cursors.empty() || cursors.size() == clip->tracks().size()) && std::isfinite(time);
}

bool SamplingJob::Run() const {
    if (!Validate()) return false;
    std::copy(rest.begin(), rest.end(), output.begin());
    const float t = std::clamp(time, 0.0f, clip->duration());
    const auto times = clip->times();
    const auto values = clip->values();
    const auto arcs = clip->arcs();
    const auto tracks = clip->tracks();
    for (std::size_t ti = 0; ti < tracks.size(); ++ti) {
        const Clip::Track& tr = tracks[ti];
        const int joint = binding[tr.joint];
        if (joint < 0 || joint >= static_cast<int>(output.size())) continue;
        const auto keys = times.subspan(tr.firstKey, tr.keyCount);
        std::size_t k0 = 0, k1 = 0;
        float alpha = 0.0f;
        FindKeys(keys, t, cursors.empty() ? nullptr : &cursors[ti], k0, k1, alpha);
        if (tr.interpolation == Interpolation::Step) alpha = 0.0f;
        glm::vec4 v0 = values[tr.firstKey + k0];
        glm::vec4 v1 = values[tr.firstKey + k1];
        if (tr.interpolation == Interpolation::CubicSpline && k1 != k0) {
            const auto tan = clip->tangents().subspan(tr.firstTangent, tr.keyCount * 2);
            v0 = Hermite(v0, tan[k0 * 2 + 1], v1, tan[k1 * 2], keys[k1] - keys[k0], alpha);
            if (tr.path == TrackPath::Rotation) {
                const float len = glm::length(v0);
                v0 = len > 1e-8f ? v0 / len : values[tr.firstKey + k0];
            }
            alpha = 0.0f;  // the curve gave the value itself
        }
        JointPose& p = output[joint];
        switch (tr.path) {
            case TrackPath::Translation:
                p.translation = glm::mix(glm::vec3(v0), glm::vec3(v1), alpha);
                break;
            case TrackPath::Scale:
                p.scale = glm::mix(glm::vec3(v0), glm::vec3(v1), alpha);
                break;
            case TrackPath::Rotation:
                p.rotation = alpha > 0.0f
                                 ? glm::normalize(SlerpOnArc(ToQuat(v0), ToQuat(v1),
                                                             arcs[tr.firstKey + k0], alpha))
                                 : ToQuat(v0);
                break;
        }
    }
    return true;
}

bool BlendingJob::Validate() const {
    return a.size() == output.size() && b.size() == output.size() &&
           (mask.empty() || mask.size() == output.size()) && std::isfinite(weight);
}

bool BlendingJob::Run() const {
    if (!Validate()) return false;
    // Blending in place over what lies below, a joint the weight or the mask leaves out is
    // already its own answer.
    const bool inPlace = output.data() == a.data();
    for (std::size_t j = 0; j < output.size(); ++j) {
        const float w = mask.empty() ? weight : weight * mask[j];
        if (inPlace && w <= 0.0f) continue;
        output[j] = Lerp(a[j], b[j], w);
    }
    return true;
}

bool LocalToModelJob::Validate() const {
    if (parents.size() != locals.size() || models.size() != locals.size()) return false;
    // Requiring each parent to have a lower index, with negatives marking roots, lets Run() finish
    // in one forward pass: the parent's matrix is already written when a child reads it.
    for (std::size_t j = 0; j < parents.size(); ++j)
        if (parents[j] >= static_cast<int>(j)) return false;
    return true;
}

bool LocalToModelJob::Run() const {
    if (!Validate()) return false;
    for (std::size_t j = 0; j < locals.size(); ++j) {
        const glm::mat4 local = ToMatrix(locals[j]);
        models[j] = parents[j] < 0 ? local : models[parents[j]] * local;
    }
    return true;
}

bool TwoBoneIkJob::Validate() const {
    const int n = static_cast<int>(locals.size());
    if (parents.size() != locals.size() || models.size() != locals.size()) return false;
    if (start < 0 || mid < 0 || end < 0 || start >= n || mid >= n || end >= n) return false;
    return parents[mid] == start && parents[end] == mid && std::isfinite(target.x) &&
           std::isfinite(target.y) && std::isfinite(target.z);
}

bool TwoBoneIkJob::Run() const {
    if (!Validate()) return false;
    const float wp = std::clamp(positionWeight, 0.0f, 1.0f);
    const float wr = std::clamp(rotationWeight, 0.0f, 1.0f);
    const glm::vec3 a(models[start][3]), b(models[mid][3]), c(models[end][3]);
    const glm::quat aRot = RotationOf(models[start]), bRot = RotationOf(models[mid]);
    if (wp > 0.0f) {
        // Position weight moves the goal, not the resulting angles: at 0.5 the chain solves for
        // the point halfway between the animated end and the target.
        const glm::vec3 t = glm::mix(c, target, wp);
        constexpr float kEps = 1e-4f;
        const float lab = glm::length(b - a), lcb = glm::length(b - c);
        // Shorter bones would give no usable direction to divide out. The guard also keeps the
        // clamp bounds below in order. The clamped distance lets both bones form a triangle: two
        // bones of length 1 reach at most 1.9999.
        if (lab > kEps && lcb > kEps) {
            // 1. Turn the mid joint so that start-to-end spans the distance to the target.
            const float lat =
                std::clamp(glm::length(t - a), std::abs(lab - lcb) + kEps, lab + lcb - kEps);
            const float babc0 = SafeAcos(glm::dot((a - b) / lab, (c - b) / lcb));
            // Law of cosines for the angle at the mid joint. With both bones 1 long and the target
            // 1 away it is acos(0.5), or 60 degrees.
            const float babc1 = SafeAcos((lab * lab + lcb * lcb - lat * lat) / (2 * lab * lcb));
            const glm::vec3 ac = Normalized(c - a, {1, 0, 0});
            glm::vec3 axis = glm::cross(ac, b - a);
            // The cross product's length is `lab` times the sine of the angle at the start, so
            // dividing out `lab` makes this a test of angle, whatever the bone's size.
            const bool straight = glm::length(axis) < 1e-4f * lab;
            if (straight) axis = glm::cross(ac, bendHint);
            axis = Normalized(axis, Normalized(glm::cross(ac, glm::vec3(0, 1, 0)), {0, 0, 1}));
            const glm::quat plus = glm::angleAxis(babc1 - babc0, axis);
            const glm::quat minus = glm::angleAxis(babc0 - babc1, axis);
            const glm::vec3 cPlus = b + plus * (c - b), cMinus = b + minus * (c - b);
            // Of the two turns one opens the joint and one closes it; a straight chain could
            // go either way and folds so that the mid joint sticks out towards the hint.
            bool usePlus =
                std::abs(glm::length(cPlus - a) - lat) <= std::abs(glm::length(cMinus - a) - lat);
            // Both turns of a straight chain give the same reach, so distance can't decide.
            // Sending the end away from the hint leaves the mid joint on the hint's side once the
            // chain is swung back.
            if (straight) usePlus = glm::dot(cPlus - b, bendHint) <= glm::dot(cMinus - b, bendHint);
            const glm::quat bend = usePlus ? plus : minus;
            const glm::vec3 c1 = usePlus ? cPlus : cMinus;
            // 2. Swing the whole chain about the start so that the end lies on the target.
            const glm::quat swing = RotationBetween(Normalized(c1 - a, ac), Normalized(t - a, ac));
            const int p = parents[start];
            const glm::quat parentRot = p >= 0 ? RotationOf(models[p]) : glm::quat(1, 0, 0, 0);
            const glm::quat startWorld = glm::normalize(swing * aRot);
            // Applied right to left: the old rotation, the bend at the mid joint, then the swing
            // of the whole chain.
            const glm::quat midWorld = glm::normalize(swing * bend * bRot);
            locals[start].rotation = glm::normalize(glm::inverse(parentRot) * startWorld);
            // The mid joint's parent is the start joint, which has just turned, so its new
            // rotation is needed here rather than the one in `models`.
            locals[mid].rotation = glm::normalize(glm::inverse(startWorld) * midWorld);
        }
    }
    if (wr > 0.0f) {
        const int p = parents[start];
        const glm::quat parentRot = p >= 0 ? RotationOf(models[p]) : glm::quat(1, 0, 0, 0);
        // Rebuilt from the locals because the position step may have changed them while `models`
        // still holds the old pose.
        const glm::quat midRot = parentRot * locals[start].rotation * locals[mid].rotation;
        const glm::quat wanted = glm::inverse(midRot) * glm::normalize(targetRotation);
        locals[end].rotation = glm::normalize(glm::slerp(locals[end].rotation, wanted, wr));
    }
    return true;
}

bool AimJob::Validate() const {
    return joint >= 0 && joint < static_cast<int>(locals.size()) &&
           parents.size() == locals.size() && models.size() == locals.size() &&
           std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z);
}

bool AimJob::Run() const {
    if (!Validate()) return false;
    const float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0.0f) return true;
    const glm::mat4& m = models[joint];
    const glm::quat rot = RotationOf(m);
    const glm::vec3 from = Normalized(rot * forward, {0, 0, 1});
    // A target on the joint itself has no direction; falling back to `from` yields no turn.
    glm::vec3 to = Normalized(target - glm::vec3(m[3]), from);
    const float maxAngle = glm::radians(std::clamp(maxAngleDegrees, 0.0f, 180.0f));
    const float angle = SafeAcos(glm::dot(from, to));
    if (angle > maxAngle) {
        // When the target is directly behind, the cross product vanishes and the turn goes about Y
        // instead.
        const glm::vec3 axis = Normalized(glm::cross(from, to), glm::vec3(0, 1, 0));
        to = glm::angleAxis(maxAngle, axis) * from;
    }
    // The weight applies after the cone limit: a target 100 degrees off with a limit of 70 and
    // weight 0.5 turns the joint by 35.
    const glm::quat delta = glm::slerp(glm::quat(1, 0, 0, 0), RotationBetween(from, to), w);
    const int p = parents[joint];
    const glm::quat parentRot = p >= 0 ? RotationOf(models[p]) : glm::quat(1, 0, 0, 0);
    // `delta` is a model-space turn, so it goes to the left of the joint's rotation before the
    // parent's is removed.
    locals[joint].rotation = glm::normalize(glm::inverse(parentRot) * delta * rot);
    return true;
}

}  // namespace eng::anim
