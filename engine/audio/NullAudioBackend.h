#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// The backend of headless runs and tests: nothing is heard, but every voice keeps exact time
// on the game clock (it stands still while the game is paused), so a clip ends when it would
// have ended and a looping one wraps around.
class NullAudioBackend final : public AudioBackend {
  public:
    const char* name() const override { return "null"; }
    bool mixes() const override { return false; }
    VoiceId Start(const VoiceParams& params) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override;
    double Cursor(VoiceId id) const override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPosition(VoiceId id, glm::vec3 position) override;
    void SetListener(const ListenerState& listener) override { listener_ = listener; }
    void Advance(double gameSeconds) override;
    std::size_t voiceCount() const override { return voices_.size(); }

    float Volume(VoiceId id) const;
    const ListenerState& listener() const { return listener_; }

  private:
    struct Voice {
        VoiceId id;
        VoiceParams params;
        double cursor = 0.0;
    };
    const Voice* FindVoice(VoiceId id) const;
    Voice* FindVoice(VoiceId id);

    std::vector<Voice> voices_;
    ListenerState listener_;
    VoiceId nextId_ = 1;
};

}  // namespace eng
