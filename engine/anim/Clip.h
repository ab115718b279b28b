#pragma once
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Pose.h"

// Animation clips. A RawClip (keyframes per joint name, any order, as read from a file or made
// by code) goes through BuildClip once into a read-only Clip whose keys sit in two flat arrays.
// Clips name their joints, so one clip plays on every skeleton that has joints of those names;
// BindClip maps the names to one skeleton's indices once.
namespace eng::anim {

enum class TrackPath : std::uint8_t { Translation, Rotation, Scale };
// Step holds each key until the next; Linear interpolates (rotations along the shorter arc);
// CubicSpline follows a Hermite curve through the keys with each key's in and out tangents
// (rotations renormalised afterwards), as modelling tools export smooth curves.
enum class Interpolation : std::uint8_t { Linear, Step, CubicSpline };

// An event at a clip time, calling `function` on the animated object with an optional
// argument (none, a text, an int or a float).
struct ClipEvent {
    float time = 0.0f;
    std::string function;
    std::variant<std::monostate, std::string, int, float> argument;
};

struct RawTrack {
    std::string joint;
    TrackPath path = TrackPath::Rotation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;       // seconds, strictly increasing
    std::vector<glm::vec4> values;  // xyz, or a quaternion as (x, y, z, w)
    // CubicSpline only, one per key, in units per second: the slope arriving at and leaving
    // each key.
    std::vector<glm::vec4> inTangents, outTangents;
};
struct RawClip {
    std::string name;
    float duration = 0.0f;  // 0: the last key time
    std::vector<RawTrack> tracks;
    std::vector<ClipEvent> events;
};

class Clip {
  public:
    struct Track {
        std::uint32_t firstKey = 0;
        std::uint32_t keyCount = 0;
        std::uint32_t joint = 0;  // index into jointNames()
        TrackPath path = TrackPath::Rotation;
        Interpolation interpolation = Interpolation::Linear;
        std::uint32_t firstTangent = 0;  // CubicSpline: in, out of each key from here
    };
    // The arc of a rotation from one key to the next, measured once when the clip is built so
    // that sampling pays for two sines instead of an arc cosine and three sines (SlerpOnArc).
    struct Arc {
        float angle = 0.0f;     // radians
        float sinAngle = 1.0f;  // sin(angle)
        bool negate = false;    // the next key is turned to the same hemisphere: the short way
        bool linear = true;     // keys this close are mixed straight, as glm::slerp does
    };

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    std::span<const std::string> jointNames() const { return jointNames_; }
    std::span<const Track> tracks() const { return tracks_; }
    std::span<const float> times() const { return times_; }
    std::span<const glm::vec4> values() const { return values_; }
    std::span<const glm::vec4> tangents() const { return tangents_; }
    // One per key (as values()): for a rotation track, the arc from that key to the next.
    std::span<const Arc> arcs() const { return arcs_; }
    // Sorted by time.
    std::span<const ClipEvent> events() const { return events_; }

  private:
    friend bool BuildClip(const RawClip&, Clip&, std::string&);
    std::string name_;
    float duration_ = 0.0f;
    std::vector<std::string> jointNames_;
    std::vector<Track> tracks_;
    std::vector<float> times_;
    std::vector<glm::vec4> values_;
    std::vector<glm::vec4> tangents_;
    std::vector<Arc> arcs_;
    std::vector<ClipEvent> events_;
};

// The arc between two unit rotations, and the point `a` of the way along it: together exactly
// glm::slerp(x, y, a), bit for bit, with the arc's arc cosine and sine computed once.
Clip::Arc ArcBetween(const glm::quat& x, const glm::quat& y);
inline glm::quat SlerpOnArc(const glm::quat& x, const glm::quat& y, const Clip::Arc& arc, float a) {
    const glm::quat z = arc.negate ? -y : y;
    if (arc.linear)
        return glm::quat(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a),
                         glm::mix(x.z, z.z, a));
    return (std::sin((1.0f - a) * arc.angle) * x + std::sin(a * arc.angle) * z) / arc.sinAngle;
}

// False with a reason for tracks without keys, times that are not finite or do not increase,
// and a value (or, for a cubic spline, tangent) count that does not match the times. Events are
// clamped into the clip.
bool BuildClip(const RawClip& raw, Clip& out, std::string& error);

// For each joint name of a clip, the joint index in a skeleton (-1 when the skeleton lacks it).
class Skeleton;
std::vector<std::int16_t> BindClip(const Clip& clip, const Skeleton& skeleton);

}  // namespace eng::anim
