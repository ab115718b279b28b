/*
 * Keeps a list of playing voices, each with a fractional cursor into its clip's samples, and sums
 * them into stereo blocks. The setters only store values; Mix turns them into gains once per block
 * and moves the cursors on. A voice leaves the list when stopped, when evicted at full capacity,
 * or after the block in which its non-looping clip ends.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace eng {

VoiceId Mixer::Start(const VoiceParams& params) {
    // Mix needs at least one sample: wrapping a looping cursor takes fmod by the sample count.
    if (!params.clip || params.clip->frames() == 0) return 0;
    if (voices_.size() >= kMaxVoices) {
        // The oldest one-shot makes room; looping voices (music) are never dropped.
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.params.loop; });
        if (it == voices_.end()) {
            log::Warn("mixer: {} looping voices, '{}' not played", voices_.size(),
                      params.clip->name());
            return 0;
        }
        voices_.erase(it);
    }
    const VoiceId id = nextId_++;
    // The raw pointer stays valid because the voice's params hold a reference to the clip.
    // samples() renders here if that has not happened yet.
    voices_.push_back({id, params, &params.clip->samples()});
    return id;
}

void Mixer::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

Mixer::Voice* Mixer::FindVoice(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
const Mixer::Voice* Mixer::FindVoice(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

bool Mixer::IsPlaying(VoiceId id) const {
    return id != 0 && FindVoice(id);
}

double Mixer::Cursor(VoiceId id) const {
    const Voice* v = FindVoice(id);
    // The cursor counts clip frames: 11025 at 22050 Hz is 0.5 seconds.
    return v ? v->cursor / v->params.clip->sampleRate() : 0.0;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = FindVoice(id)) v->params.volume = volume;
}

void Mixer::SetPosition(VoiceId id, glm::vec3 position) {
    if (Voice* v = FindVoice(id)) v->params.position = position;
}

Mixer::Gain Mixer::VoiceGain(const VoiceParams& v, const ListenerState& l) {
    float g = std::isfinite(v.volume) ? std::max(v.volume, 0.0f) : 0.0f;
    g *= std::isfinite(l.volume) ? std::clamp(l.volume, 0.0f, 1.0f) : 0.0f;
    if (!v.spatial) return {g, g};

    const glm::vec3 d = v.position - l.position;
    const float dist = glm::length(d);
    if (!std::isfinite(dist)) return {0, 0};
    const float minD = std::max(v.minDistance, 0.01f);
    const float maxD = std::max(v.maxDistance, minD);
    if (dist >= maxD) return {0, 0};
    // Inverse-distance rolloff, eased to silence over the last fifth of the range so a sound
    // does not cut off audibly at maxDistance.
    float att = dist <= minD ? 1.0f : minD / dist;
    // With distances 1 and 50 the fade starts at 40; at 45 the gain 1/45 is halved.
    const float edge = 0.8f * maxD;
    if (dist > edge) att *= (maxD - dist) / (maxD - edge);
    float pan = 0.0f;
    // At the listener's own position there is no direction to normalise, so the sound stays
    // centred.
    if (dist > 1e-4f) {
        const float rl = glm::length(l.right);
        if (rl > 1e-6f) pan = std::clamp(glm::dot(d / dist, l.right / rl), -1.0f, 1.0f);
    }
    // Pan -1 gives angle 0, left only; pan 0 gives about 0.707 on both sides; pan 1 gives right
    // only. The squares sum to 1 throughout.
    const float angle = (pan + 1.0f) * float(std::numbers::pi) / 4.0f;  // equal power
    return {g * att * std::cos(angle), g * att * std::sin(angle)};
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        const std::size_t n = s.size();
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output moves 0.5 each time.
        const double step = double(v.params.clip->sampleRate()) / rate_;
        const Gain target = VoiceGain(v.params, listener_);
        // A new voice starts at its full gain, since a ramp from zero would soften its attack.
        const Gain from = v.fresh ? target : v.last;
        v.fresh = false;
        for (std::size_t i = 0; i < frames; ++i) {
            if (v.cursor >= double(n)) {
                if (!v.params.loop) break;
                // fmod keeps the overshoot, so 100.5 in a 100-frame loop becomes 0.5 and the
                // timing does not drift.
                v.cursor = std::fmod(v.cursor, double(n));
            }
            const std::size_t i0 = std::size_t(v.cursor);
            // The last sample blends into the first when looping and is held otherwise.
            const std::size_t i1 = i0 + 1 < n ? i0 + 1 : (v.params.loop ? 0 : i0);
            const float t = float(v.cursor - double(i0));
            const float x = s[i0] + (s[i1] - s[i0]) * t;
            // k reaches 1 on the block's last frame, so the next block's ramp begins exactly where
            // this one ended.
            const float k = float(i + 1) / float(frames);
            out[2 * i] += x * (from.left + (target.left - from.left) * k);
            out[2 * i + 1] += x * (from.right + (target.right - from.right) * k);
            v.cursor += step;
        }
        v.last = target;
    }
    for (std::size_t i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    std::erase_if(voices_, [](const Voice& v) {
        return !v.params.loop && v.cursor >= double(v.samples->size());
    });
}

}  // namespace eng
