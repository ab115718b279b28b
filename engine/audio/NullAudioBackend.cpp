/*
 * Plays voices as bookkeeping only: each holds its parameters and a cursor in seconds, which
 * Advance moves by the time it is given. Without those calls no voice progresses or ends. A
 * finished non-looping voice is removed, and its id then reads as not playing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

VoiceId NullAudioBackend::Start(const VoiceParams& params) {
    // A zero length would make the fmod in Advance yield NaN for a looping voice.
    if (!params.clip || params.clip->length() <= 0.0) return 0;
    const VoiceId id = nextId_++;
    voices_.push_back({id, params, 0.0});
    return id;
}

void NullAudioBackend::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).FindVoice(id));
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
    return id != 0 && FindVoice(id);
}

double NullAudioBackend::Cursor(VoiceId id) const {
    const Voice* v = FindVoice(id);
    return v ? v->cursor : 0.0;
}

float NullAudioBackend::Volume(VoiceId id) const {
    const Voice* v = FindVoice(id);
    return v ? v->params.volume : 0.0f;
}

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
    if (Voice* v = FindVoice(id)) v->params.volume = volume;
}

void NullAudioBackend::SetPosition(VoiceId id, glm::vec3 position) {
    if (Voice* v = FindVoice(id)) v->params.position = position;
}

void NullAudioBackend::Advance(double gameSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(gameSeconds > 0.0)) return;
    for (Voice& v : voices_) {
        v.cursor += gameSeconds;
        const double len = v.params.clip->length();
        // A 2 second loop at 1.9 advanced by 0.3 lands at 0.2.
        if (v.params.loop) v.cursor = std::fmod(v.cursor, len);
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.params.loop && v.cursor >= v.params.clip->length();
    });
}

}  // namespace eng
