#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace eng {

// Plays through the SDL audio device with our Mixer on SDL's audio thread. Every call from the
// game locks the device, so the mixer never sees a half-changed voice.
class SdlAudioBackend final : public AudioBackend {
  public:
    // Opens the default device; null (with a log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    bool mixes() const override { return true; }
    VoiceId Start(const VoiceParams& params) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override;
    double Cursor(VoiceId id) const override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPosition(VoiceId id, glm::vec3 position) override;
    void SetListener(const ListenerState& listener) override;
    std::size_t voiceCount() const override;

  private:
    SdlAudioBackend(std::uint32_t device, int rate);
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    struct Lock;

    std::uint32_t device_;
    Mixer mixer_;
};

}  // namespace eng
