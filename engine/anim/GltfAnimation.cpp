// Animations of the glTF reader: channels of translation, rotation and scale become the
// tracks of one clip (LINEAR, STEP and CUBICSPLINE with its tangents); events ride in the
// animation's `extras.events`.
#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/GltfInternal.h"

namespace eng::anim::gltf {

namespace {

// Having no extras or no `events` is fine and adds nothing. One malformed event fails the whole
// clip rather than being skipped, so a misspelt key shows up when the model is loaded.
bool ReadEvents(const tg::Value& extras, RawClip& clip, std::string& err) {
    if (!extras.IsObject() || !extras.Has("events")) return true;
    const tg::Value& list = extras.Get("events");
    if (!list.IsArray()) {
        err = fmt::format("clip '{}': extras.events is not a list", clip.name);
        return false;
    }
    for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
        const tg::Value& e = list.Get(int(i));
        if (!e.IsObject() || !e.Get("time").IsNumber() || !e.Get("function").IsString() ||
            e.Get("function").Get<std::string>().empty()) {
            err = fmt::format("clip '{}': event {} needs a number 'time' and a 'function' name",
                              clip.name, i);
            return false;
        }
        ClipEvent ev;
        ev.time = float(e.Get("time").GetNumberAsDouble());
        ev.function = e.Get("function").Get<std::string>();
        // At most one argument is kept, in the order string, int, float. A key of the wrong type
        // is passed over: {"string": 5, "int": 3} gives the integer 3. With none of them, the
        // argument stays as ClipEvent sets it up.
        if (e.Has("string") && e.Get("string").IsString())
            ev.argument = e.Get("string").Get<std::string>();
        else if (e.Has("int") && e.Get("int").IsNumber())
            ev.argument = e.Get("int").GetNumberAsInt();
        else if (e.Has("float") && e.Get("float").IsNumber())
            ev.argument = float(e.Get("float").GetNumberAsDouble());
        // Tested after narrowing to float, so that a time such as 1e300, finite as a double but
        // not as a float, is refused too.
        if (!std::isfinite(ev.time)) {
            err = fmt::format("clip '{}': event {} has a time that is not finite", clip.name, i);
            return false;
        }
        clip.events.push_back(std::move(ev));
    }
    return true;
}

}  // namespace

// Builds a RawClip from the channels and events, then has BuildClip turn it into the finished
// clip. The clip joins `out` only at the end, so a failure adds none, though a warning may already
// have been recorded.
bool ReadAnimation(const tg::Model& m, int index, ModelAsset& out, std::string& err) {
    const tg::Animation& a = m.animations[index];
    RawClip raw;
    raw.name = a.name.empty() ? fmt::format("clip{}", index) : a.name;
    for (const tg::AnimationChannel& ch : a.channels) {
        // Skipped before the node and sampler are checked, so a weights channel is never a reason
        // to refuse the file.
        if (ch.target_path == "weights") {
            // Shapes stay at their default weights (docs/animation.md); said once per file.
            const std::string w = "animated morph target weights are not played";
            // `out` is shared by all animations of the file, so looking through its warnings keeps
            // this to one line however many clips have such channels.
            if (std::find(out.warnings.begin(), out.warnings.end(), w) == out.warnings.end())
                out.warnings.push_back(w);
            continue;
        }
        // Checked here because CheckIndices does not look at animations, and both numbers index
        // arrays below. A channel without a target node fails as well.
        if (ch.target_node < 0 || ch.target_node >= static_cast<int>(m.nodes.size()) ||
            ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size())) {
            err = fmt::format("clip '{}' has a channel with a bad node or sampler", raw.name);
            return false;
        }
        const tg::AnimationSampler& s = a.samplers[ch.sampler];
        RawTrack t;
        // Must be the same name ReadNodes gave the joint, which is why both call NodeName.
        t.joint = NodeName(m, ch.target_node);
        int comps = 3;
        if (ch.target_path == "translation") {
            t.path = TrackPath::Translation;
        } else if (ch.target_path == "rotation") {
            t.path = TrackPath::Rotation;
            comps = 4;
        } else if (ch.target_path == "scale") {
            t.path = TrackPath::Scale;
        } else {
            err = fmt::format("clip '{}' animates an unknown path '{}'", raw.name, ch.target_path);
            return false;
        }
        const bool cubic = s.interpolation == "CUBICSPLINE";
        // A name other than CUBICSPLINE or STEP falls back to linear.
        t.interpolation = cubic                       ? Interpolation::CubicSpline
                          : s.interpolation == "STEP" ? Interpolation::Step
                                                      : Interpolation::Linear;
        std::vector<double> times, values;
        if (!ReadAccessor(m, s.input, 1, times, err) ||
            !ReadAccessor(m, s.output, comps, values, err))
            return false;
        // Cubic splines store (in-tangent, value, out-tangent) per key.
        const std::size_t perKey = cubic ? 3 : 1;
        // Five cubic rotation keys need 5 * 4 * 3 = 60 numbers. The key loop below relies on this
        // exact match to stay within `values`.
        if (values.size() != times.size() * comps * perKey) {
            err = fmt::format("clip '{}': track of '{}' has {} keys but {} values", raw.name,
                              t.joint, times.size(), values.size() / comps);
            return false;
        }
        // Values and tangents go through the same (linear) mirror; only values are unit.
        auto mirrored = [&](const double* v, bool tangent) -> glm::vec4 {
            if (t.path == TrackPath::Rotation) {
                if (tangent) return MirrorQuatTangent(v[0], v[1], v[2], v[3]);
                const glm::quat q = MirrorRotation(v[0], v[1], v[2], v[3]);
                return {q.x, q.y, q.z, q.w};
            }
            if (t.path == TrackPath::Translation)
                return glm::vec4(tangent ? glm::vec3(float(-v[0]), float(v[1]), float(v[2]))
                                         : MirrorPoint(v[0], v[1], v[2]),
                                 0.0f);
            // Scale is unchanged: mirroring a diagonal matrix on both sides gives the same matrix
            // back.
            return {float(v[0]), float(v[1]), float(v[2]), 0.0f};
        };
        for (std::size_t k = 0; k < times.size(); ++k) {
            // For a cubic translation each key takes 9 numbers, so key 2 starts at 18: its
            // in-tangent is at 18, its value at 21 and its out-tangent at 24. Without tangents a
            // key takes 3 and the value comes first.
            const double* key = &values[k * perKey * comps];
            t.times.push_back(float(times[k]));
            t.values.push_back(mirrored(key + (cubic ? comps : 0), false));
            // The tangent lists are filled only for cubic tracks, where they run parallel to times
            // and values.
            if (cubic) {
                t.inTangents.push_back(mirrored(key, true));
                t.outTangents.push_back(mirrored(key + 2 * comps, true));
            }
        }
        raw.tracks.push_back(std::move(t));
    }
    // Events come after the tracks but before BuildClip, which gets both together.
    if (!ReadEvents(a.extras, raw, err)) return false;
    auto clip = std::make_shared<Clip>();
    if (!BuildClip(raw, *clip, err)) return false;
    out.clips.push_back(std::move(clip));
    return true;
}

}  // namespace eng::anim::gltf
