#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;
class GameObject;
class Scene;

// How far a positional sound carries: full volume up to `minDistance`, then falling as
// minDistance / distance, silent from `maxDistance` on.
struct SoundRange {
    float minDistance = 1.0f;
    float maxDistance = 50.0f;
};

// Plays a clip on its object: volume, looping, play, stop, is-playing, and one-shots on top of
// whatever it plays. A spatial source follows its object's position every frame.
class AudioSource : public Component {
  public:
    const ClipRef& clip() const { return clip_; }
    // Changing the clip stops the source, as a new clip starts from its beginning.
    void SetClip(ClipRef clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1, applies to the playing voice at once
    bool loop = false;
    bool spatial = false;
    float minDistance = 1.0f;
    float maxDistance = 50.0f;

    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    bool isPlaying() const;
    double time() const;  // seconds into the clip
    void PlayOneShot(ClipRef clip, float volumeScale = 1.0f);

    void LateUpdate() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    void Inspect(Inspector& in) const override;

    // A temporary positional source at `position` that is destroyed when the clip ends.
    static GameObject* PlayClipAtPoint(Scene& scene, ClipRef clip, glm::vec3 position,
                                       float volume = 1.0f, SoundRange range = {});

  private:
    AudioSystem* System() const;
    VoiceParams Params(ClipRef c, float vol) const;

    ClipRef clip_;
    float volume_ = 1.0f;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace eng
