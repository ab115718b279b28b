/*
 * Connects two threads through one mixer: the game calls the backend methods, and SDL calls
 * Callback from its audio thread to fill each buffer. The game-side methods that touch mixer_ take
 * a Lock, which keeps the callback from running meanwhile. Open must finish setting device_ and
 * mixer_ before it unpauses the device.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

// Holds the device lock for a scope, so a method's return value is computed before the lock is
// released.
struct SdlAudioBackend::Lock {
    explicit Lock(std::uint32_t d) : device(d) { SDL_LockAudioDevice(device); }
    ~Lock() { SDL_UnlockAudioDevice(device); }
    std::uint32_t device;
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warn("audio: cannot start SDL audio ({}), running silent", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    // The mixer is created after the device is known; the callback sees it only once the
    // device is unpaused below.
    auto* raw = new SdlAudioBackend(0, 44100);
    want.userdata = raw;
    // Only the frequency may differ from the request; SDL converts format and channel count
    // itself, so Callback can count on stereo floats.
    const SDL_AudioDeviceID dev =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        log::Warn("audio: no audio device ({}), running silent", SDL_GetError());
        delete raw;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    raw->device_ = dev;
    // Rebuilt with the rate the device really runs at, as the mixer's resampling step depends on
    // it.
    raw->mixer_ = Mixer(have.freq);
    SDL_PauseAudioDevice(dev, 0);
    log::Info("audio: SDL device open, {} Hz stereo", have.freq);
    return std::unique_ptr<SdlAudioBackend>(raw);
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device, int rate) : device_(device), mixer_(rate) {}

SdlAudioBackend::~SdlAudioBackend() {
    // The window driver may already have shut SDL down, which closed the device with it.
    if (device_ && SDL_WasInit(SDL_INIT_AUDIO)) {
        // Closing comes first, so that no callback can still be using mixer_ when it is destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    // A stereo frame is 8 bytes, so 8192 bytes ask for 1024 frames. No Lock is taken, as SDL
    // already holds the device lock around the callback.
    b->mixer_.Mix(reinterpret_cast<float*>(stream), std::size_t(bytes) / (2 * sizeof(float)));
}

VoiceId SdlAudioBackend::Start(const VoiceParams& params) {
    // Rendering under the lock would stall the callback; done first, the samples() call inside the
    // mixer returns at once.
    if (params.clip) params.clip->samples();  // render outside the audio thread
    Lock l(device_);
    return mixer_.Start(params);
}
void SdlAudioBackend::Stop(VoiceId id) {
    Lock l(device_);
    mixer_.Stop(id);
}
bool SdlAudioBackend::IsPlaying(VoiceId id) const {
    Lock l(device_);
    return mixer_.IsPlaying(id);
}
double SdlAudioBackend::Cursor(VoiceId id) const {
    Lock l(device_);
    return mixer_.Cursor(id);
}
void SdlAudioBackend::SetVolume(VoiceId id, float volume) {
    Lock l(device_);
    mixer_.SetVolume(id, volume);
}
void SdlAudioBackend::SetPosition(VoiceId id, glm::vec3 position) {
    Lock l(device_);
    mixer_.SetPosition(id, position);
}
void SdlAudioBackend::SetListener(const ListenerState& listener) {
    Lock l(device_);
    mixer_.SetListener(listener);
}
std::size_t SdlAudioBackend::voiceCount() const {
    Lock l(device_);
    return mixer_.voiceCount();
}

}  // namespace eng
