#pragma once
#include <cstddef>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Our software mixer: mono clips resampled (linearly) to the output rate and summed into
// interleaved stereo. Positional voices are attenuated by distance and panned by where they
// sit relative to the listener's right. Gains ramp over each mixed block so volume fades do not
// click. Not thread-safe by itself: the SDL backend locks the device around every call.
class Mixer {
  public:
    static constexpr std::size_t kMaxVoices = 64;

    explicit Mixer(int outputRate) : rate_(outputRate) {}

    VoiceId Start(const VoiceParams& params);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    double Cursor(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPosition(VoiceId id, glm::vec3 position);
    void SetListener(const ListenerState& l) { listener_ = l; }
    std::size_t voiceCount() const { return voices_.size(); }
    int outputRate() const { return rate_; }

    // Fills `frames` stereo frames (2 × frames floats); finished one-shot voices are removed.
    void Mix(float* out, std::size_t frames);

    struct Gain {
        float left, right;
    };
    // Per-channel gain of a voice for this listener (volume and the listener's volume included).
    static Gain VoiceGain(const VoiceParams& v, const ListenerState& l);

  private:
    struct Voice {
        VoiceId id;
        VoiceParams params;
        const std::vector<float>* samples;
        double cursor = 0.0;  // in clip frames
        Gain last{0, 0};
        bool fresh = true;
    };
    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;

    int rate_;
    std::vector<Voice> voices_;
    ListenerState listener_;
    VoiceId nextId_ = 1;
};

}  // namespace eng
