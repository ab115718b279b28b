#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = std::uint32_t;  // 0 is "no voice"

// One sound being played: a clip, its volume and, for positional sounds, where it is.
struct VoiceParams {
    ClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool spatial = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;   // full volume up to here
    float maxDistance = 50.0f;  // silent from here on
};

struct ListenerState {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    float volume = 1.0f;  // the global volume; 0 mutes everything
};

// Where voices are played. The SDL backend mixes them to the sound card; the null backend only
// keeps their time on the game clock, so headless runs know when a clip has ended.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // True when voices are really mixed, so clips need their samples.
    virtual bool mixes() const = 0;
    // 0 when the voice cannot start (no clip, an empty clip, no free voice).
    virtual VoiceId Start(const VoiceParams& params) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual bool IsPlaying(VoiceId id) const = 0;
    virtual double Cursor(VoiceId id) const = 0;  // seconds into the clip, 0 when not playing
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetPosition(VoiceId id, glm::vec3 position) = 0;
    virtual void SetListener(const ListenerState& listener) = 0;
    // Called once per frame with the frame's game time; backends on a real clock ignore it.
    virtual void Advance(double /*gameSeconds*/) {}
    virtual std::size_t voiceCount() const = 0;
};

}  // namespace eng
