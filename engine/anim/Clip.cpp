/*
 * Turns raw keyframe tracks into a compact read-only clip and matches its joint names to a
 * skeleton. BuildClip checks each track before appending its keys to flat arrays shared by the
 * whole clip, so a track is just offsets and a count into them. For rotations it also stores what
 * ArcBetween measures from each key to the next, which SlerpOnArc later uses when sampling.
 * BindClip runs on a finished clip, once per skeleton.
 */
#include "engine/anim/Clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/Skeleton.h"

namespace eng::anim {

// The same steps as glm::slerp up to its arc cosine, so that SlerpOnArc finishes them alike.
Clip::Arc ArcBetween(const glm::quat& x, const glm::quat& y) {
    Clip::Arc arc;
    float cosTheta = glm::dot(x, y);
    // A quaternion and its negative are the same rotation, so a negative dot means the long way
    // round. A dot of -0.5 becomes 0.5 with negate set, giving an angle of about 1.047 instead of
    // 2.094.
    if (cosTheta < 0.0f) {
        arc.negate = true;
        cosTheta = -cosTheta;
    }
    // Near-equal keys have a sine close to zero, which SlerpOnArc would divide by; they keep the
    // default angle and are mixed linearly.
    arc.linear = cosTheta > 1.0f - glm::epsilon<float>();
    if (!arc.linear) {
        arc.angle = std::acos(cosTheta);
        arc.sinAngle = std::sin(arc.angle);
    }
    return arc;
}

bool BuildClip(const RawClip& raw, Clip& out, std::string& error) {
    // Built aside and moved into out only at the end, so a failed build leaves out as it was.
    Clip c;
    c.name_ = raw.name;
    std::map<std::string, std::uint32_t, std::less<>> jointIndex;
    float lastKey = 0.0f;
    for (const RawTrack& t : raw.tracks) {
        if (t.times.empty()) {
            error = fmt::format("clip '{}': track of '{}' has no keys", raw.name, t.joint);
            return false;
        }
        if (t.values.size() != t.times.size()) {
            error = fmt::format("clip '{}': track of '{}' has {} times but {} values", raw.name,
                                t.joint, t.times.size(), t.values.size());
            return false;
        }
        const bool cubic = t.interpolation == Interpolation::CubicSpline;
        if (cubic &&
            (t.inTangents.size() != t.times.size() || t.outTangents.size() != t.times.size())) {
            error =
                fmt::format("clip '{}': spline of '{}' has {} keys but {}/{} tangents", raw.name,
                            t.joint, t.times.size(), t.inTangents.size(), t.outTangents.size());
            return false;
        }
        auto finite4 = [](glm::vec4 v) {
            return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
                   std::isfinite(v.w);
        };
        for (std::size_t k = 0; k < t.times.size(); ++k) {
            if (cubic && !(finite4(t.inTangents[k]) && finite4(t.outTangents[k]))) {
                error = fmt::format("clip '{}': spline of '{}' has a bad tangent {}", raw.name,
                                    t.joint, k);
                return false;
            }
            const glm::vec4 v = t.values[k];
            const bool finite = std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
                                std::isfinite(v.w) && std::isfinite(t.times[k]);
            // Finiteness is tested separately because comparisons with NaN are false and would let
            // it through. Equal neighbouring times are refused too, so the gap between two keys is
            // never zero.
            if (!finite || t.times[k] < 0.0f || (k > 0 && t.times[k] <= t.times[k - 1])) {
                error =
                    fmt::format("clip '{}': track of '{}' has a bad key {}", raw.name, t.joint, k);
                return false;
            }
        }
        // Tracks of the same joint share one index: tracks for Hips, Hips, Spine get 0, 0, 1.
        auto [it, added] = jointIndex.try_emplace(t.joint, std::uint32_t(c.jointNames_.size()));
        if (added) c.jointNames_.push_back(t.joint);
        Clip::Track track;
        track.firstKey = static_cast<std::uint32_t>(c.times_.size());
        track.keyCount = static_cast<std::uint32_t>(t.times.size());
        track.joint = it->second;
        track.path = t.path;
        track.interpolation = t.interpolation;
        // Tangents are stored in pairs, so key k has its in tangent at firstTangent + 2k and its
        // out tangent right after.
        track.firstTangent = static_cast<std::uint32_t>(c.tangents_.size());
        if (cubic)
            for (std::size_t k = 0; k < t.times.size(); ++k) {
                c.tangents_.push_back(t.inTangents[k]);
                c.tangents_.push_back(t.outTangents[k]);
            }
        c.tracks_.push_back(track);
        c.times_.insert(c.times_.end(), t.times.begin(), t.times.end());
        for (glm::vec4 v : t.values) {
            if (t.path == TrackPath::Rotation) {
                const float len = glm::length(v);
                // A quaternion too short to normalise becomes the identity, avoiding a division by
                // almost zero.
                v = len > 1e-8f ? v / len : glm::vec4(0, 0, 0, 1);
            }
            c.values_.push_back(v);
        }
        c.arcs_.resize(c.values_.size());
        // Starts at this track's first key, so no arc spans two tracks. The last key has no
        // successor and keeps the default arc.
        if (t.path == TrackPath::Rotation)
            for (std::size_t k = track.firstKey; k + 1 < c.values_.size(); ++k) {
                const glm::vec4 a = c.values_[k], b = c.values_[k + 1];
                c.arcs_[k] =
                    ArcBetween(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z));
            }
        lastKey = std::max(lastKey, t.times.back());
    }
    // A zero, negative or non-finite duration falls back to the latest key of all tracks.
    c.duration_ = raw.duration > 0.0f && std::isfinite(raw.duration) ? raw.duration : lastKey;
    for (ClipEvent e : raw.events) {
        // Clamping would leave NaN unchanged, and NaN would break the sort's ordering.
        if (!std::isfinite(e.time)) e.time = 0.0f;
        e.time = std::clamp(e.time, 0.0f, c.duration_);
        c.events_.push_back(std::move(e));
    }
    // Stable, so events at equal times keep their raw order: in a 2-second clip, events at 5 and 7
    // both clamp to 2 and still fire in sequence.
    std::stable_sort(c.events_.begin(), c.events_.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    out = std::move(c);
    return true;
}

// The result runs parallel to jointNames(), so a track's joint field indexes it directly.
std::vector<std::int16_t> BindClip(const Clip& clip, const Skeleton& skeleton) {
    std::vector<std::int16_t> out;
    out.reserve(clip.jointNames().size());
    for (const std::string& n : clip.jointNames())
        out.push_back(static_cast<std::int16_t>(skeleton.Find(n)));
    return out;
}

}  // namespace eng::anim
