/*
 * Hands the transform's position and right vector to the audio system, when one is installed.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace eng {

void AudioListener::Push() {
    if (AudioSystem* s = engine().GetSystem<AudioSystem>())
        s->SetListenerPose(transform().position(), transform().right());
}

}  // namespace eng
