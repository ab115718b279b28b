/*
 * Angle, rotation and interpolation helpers on top of glm, with angles in degrees at the
 * interface. Degenerate input such as a zero vector, equal bounds or a zero quaternion mostly gets
 * a defined result instead of a division by zero. The functions hold no state; SmoothDamp leaves
 * its velocity with the caller.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng::math {

// The axis need not have unit length.
glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    return glm::angleAxis(degrees * kDeg2Rad, SafeNormalize(axis));
}

glm::quat Euler(glm::vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return glm::angleAxis(d.y * kDeg2Rad, glm::vec3(0, 1, 0)) *
           glm::angleAxis(d.x * kDeg2Rad, glm::vec3(1, 0, 0)) *
           glm::angleAxis(d.z * kDeg2Rad, glm::vec3(0, 0, 1));
}

// Maps to 0 up to but not including 360: -90 gives 270. A tiny negative angle would round to 360
// after the addition, so values that close to a full turn become 0.
static float To360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 359.9999f) r = 0.0f;
    return r;
}

// Undoes Euler for the same rotation order. Each angle comes back in 0..360, so a pitch of -30
// reads as 330.
glm::vec3 EulerAngles(glm::quat q) {
    q = glm::normalize(q);
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) > 0.9999f) {
        // Gimbal lock: put the whole turn into yaw.
        y = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0.0f;
    } else {
        y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {To360(x * kRad2Deg), To360(y * kRad2Deg), To360(z * kRad2Deg)};
}

// Builds a rotation whose Z axis points along forward and whose Y axis is as near to up as that
// allows. Forward (1,0,0) with up (0,1,0) gives right (0,0,-1), a quarter turn about Y. A forward
// of almost zero length gives the identity.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // A zero up vector lands here as well.
    if (glm::dot(x, x) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right vector.
        x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);  // columns
    return glm::normalize(glm::quat_cast(m));
}

glm::quat QuatFromRaw(double x, double y, double z, double w) {
    const double len2 = x * x + y * y + z * z + w * w;
    // Written as a negated comparison so that NaN is caught too; such input gives the identity.
    if (!(len2 > 1e-12) || !std::isfinite(len2)) return glm::quat(1, 0, 0, 0);
    const double inv = 1.0 / std::sqrt(len2);
    // glm's constructor takes w first, unlike this function's parameters.
    return glm::quat(float(w * inv), float(x * inv), float(y * inv), float(z * inv));
}

float Angle(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; without that,
    // equal rotations could read as 360 degrees apart.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Differences below about 0.16 degrees count as 0, which also makes RotateTowards finish
    // exactly on its target.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    // The allowed angle becomes a fraction of the whole: 30 of 90 degrees goes a third of the way.
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    // a may be larger than b: bounds 10 and 0 with v = 4 give 0.6.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
    // floor rather than truncation makes negative input wrap upwards: -30 with length 360 gives
    // 330. The clamp catches rounding at the ends; length must be positive.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Signed shortest turn, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Unlike DeltaAngle this can return both -180 and 180; 270 gives -90.
float WrapAngle(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r < -180.0f) r += 360.0f;
    return r;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 d = target - current;
    const float len = glm::length(d);
    // The zero test matters when maxDistance is negative, where the first test fails and the
    // division would be by zero.
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    // Within reach the target is returned as given, not in its unwrapped form.
    if (-maxDelta < d && d < maxDelta) return target;
    // Aiming at current + d takes the short way round: from 350 towards 10 with a limit of 5 the
    // goal is 370 and the result 355.
    return MoveTowards(current, current + d, maxDelta);
}

// velocity is both input and output; the caller must keep it between calls and use a separate one
// for each damped value.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
    // Critically damped spring (Game Programming Gems 4, 1.10).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x without calling exp; at x = 1 it gives 0.3683 against 0.3679.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the distance the spring sees: a maxSpeed of 10 and a
    // smoothTime of 0.5 cap it at 5.
    change = std::clamp(change, -maxChange, maxChange);
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = (current - change) + (change + temp) * exp;
    const float original = target;
    // True when the step has passed the target; the result then stops on it and the velocity
    // becomes zero. The dt test avoids 0/0.
    if ((original - current > 0.0f) == (result > original)) {
        result = original;
        velocity = dt > 0 ? (result - original) / dt : 0.0f;
    }
    return result;
}

float Angle(glm::vec3 from, glm::vec3 to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Dividing by both lengths means neither vector need be normalised; the clamp keeps rounding
    // from taking acos out of its domain.
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    const float unsignedAngle = Angle(from, to);
    // Positive for a right-handed turn about axis: from Z to X about Y is +90. Parallel and
    // opposite vectors count as positive.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 n) {
    const float n2 = glm::dot(n, n);
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length lets n have any length: (1,2,3) with n = (0,2,0) gives
    // (1,0,3).
    return v - n * (glm::dot(v, n) / n2);
}

glm::vec3 SafeNormalize(glm::vec3 v) {
    const float l2 = glm::dot(v, v);
    // Vectors shorter than about 1e-10 give zero instead of NaN, so callers can receive a result
    // that is not of unit length.
    return l2 > 1e-20f ? v / std::sqrt(l2) : glm::vec3(0.0f);
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace eng::math
