/*
 * Turns play requests on an object into backend voices and keeps their ids: voice_ for the main
 * clip, oneShots_ for sounds layered over it. Starts go through AudioSystem::Start, which also
 * records them, while stops, volume, position and queries go straight to the backend. An id is not
 * cleared when its sound ends by itself, so a nonzero voice_ does not prove that anything is
 * playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"

namespace eng {

AudioSystem* AudioSource::System() const {
    AudioSystem* s = engine().GetSystem<AudioSystem>();
    if (!s) log::Warn("AudioSource on '{}': no audio system installed", gameObject().name());
    return s;
}

// A snapshot: a later change to loop, minDistance or maxDistance is heard only from the next
// start. Volume and position are pushed to running voices separately.
VoiceParams AudioSource::Params(ClipRef c, float vol) const {
    VoiceParams p;
    p.clip = std::move(c);
    p.volume = vol;
    p.loop = loop;
    p.spatial = spatial;
    p.position = transform().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

void AudioSource::SetClip(ClipRef clip) {
    if (clip == clip_) return;
    if (voice_) {
        if (AudioSystem* s = System()) s->backend().Stop(voice_);
        voice_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, hence the check first. One-shots already playing keep the
    // volume they started with.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (voice_)
        if (AudioSystem* s = System()) s->backend().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    AudioSystem* s = System();
    if (!s) return;
    if (voice_) s->backend().Stop(voice_);
    voice_ = 0;
    if (!clip_) {
        log::Warn("AudioSource on '{}': Play without a clip", gameObject().name());
        return;
    }
    voice_ = s->Start(Params(clip_, volume_));
}

void AudioSource::Stop() {
    if (!voice_ && oneShots_.empty()) return;
    // Looked up directly rather than through System(), so disabling or destroying a source without
    // an audio system logs no warning.
    if (AudioSystem* s = engine().GetSystem<AudioSystem>()) {
        if (voice_) s->backend().Stop(voice_);
        for (VoiceId id : oneShots_)
            s->backend().Stop(id);
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = engine().GetSystem<AudioSystem>();
    return s && voice_ && s->backend().IsPlaying(voice_);
}

double AudioSource::time() const {
    const AudioSystem* s = engine().GetSystem<AudioSystem>();
    return s && voice_ ? s->backend().Cursor(voice_) : 0.0;
}

void AudioSource::PlayOneShot(ClipRef clip, float volumeScale) {
    if (!clip) {
        log::Warn("AudioSource on '{}': PlayOneShot without a clip", gameObject().name());
        return;
    }
    AudioSystem* s = System();
    if (!s) return;
    // The scale multiplies the source's volume: 0.5 on a source at 0.5 starts the one-shot at
    // 0.25.
    VoiceParams p =
        Params(std::move(clip), volume_ * (std::isfinite(volumeScale) ? volumeScale : 0.0f));
    p.loop = false;
    // Ended one-shots are forgotten here, which keeps the list from growing with each call until
    // Stop.
    std::erase_if(oneShots_, [s](VoiceId id) { return !s->backend().IsPlaying(id); });
    if (VoiceId id = s->Start(p)) oneShots_.push_back(id);
}

void AudioSource::LateUpdate() {
    if (!spatial || (!voice_ && oneShots_.empty())) return;
    AudioSystem* s = engine().GetSystem<AudioSystem>();
    if (!s) return;
    const glm::vec3 p = transform().position();
    if (voice_) s->backend().SetPosition(voice_, p);
    for (VoiceId id : oneShots_)
        s->backend().SetPosition(id, p);
}

void AudioSource::Inspect(Inspector& in) const {
    in.Field("clip", clip_ ? clip_->name() : std::string());
    in.Field("volume", volume_);
    in.Field("loop", loop);
    in.Field("isPlaying", isPlaying());
}

GameObject* AudioSource::PlayClipAtPoint(Scene& scene, ClipRef clip, glm::vec3 position,
                                         float volume, SoundRange range) {
    if (!clip) {
        log::Warn("PlayClipAtPoint without a clip");
        return nullptr;
    }
    GameObject* g = scene.CreateGameObject("One shot audio");
    g->transform().SetPosition(position);
    auto* src = g->AddComponent<AudioSource>();
    src->spatial = true;
    src->minDistance = range.minDistance;
    src->maxDistance = range.maxDistance;
    src->SetVolume(volume);
    // Must be read before the clip is moved away on the next line.
    const double len = clip->length();
    src->SetClip(std::move(clip));
    src->Play();
    scene.Destroy(g, float(len));
    return g;
}

}  // namespace eng
