/*
 * Plays through the game's audio on two independent timers, one for music tracks and one for
 * sounds. Each sound step finds the SoundMgr anew and does not advance while there is none, so no
 * entry is skipped. Table sounds also raise a text effect at the point they play from.
 */
#include "src/audio/AudioShowcase.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "src/audio/BgmManager.h"
#include "src/audio/SoundMgr.h"
#include "src/effects/EffectMgr.h"

namespace vornet {

namespace {
// Plain functions rather than member pointers: the sanitizer build of our compiler mis-calls
// member pointers to small inline members.
using SoundOp = void (*)(SoundMgr&, glm::vec3);
#define OP(fn) [](SoundMgr& s, glm::vec3 p) { s.fn(p); }
// The order here is the playing order, and kSoundCount follows the table's length.
const SoundOp kSounds[] = {
    OP(door),
    OP(doorclose),
    OP(akeru),
    OP(shimeru),
    OP(Horu),
    OP(Umeru),
    OP(attack),
    OP(hit),
    OP(gun),
    OP(jump),
    OP(CameraShot),
    OP(Phone),
    OP(Drink),
    OP(toilet),
    OP(fireplace),
    OP(taiko),
    OP(kiduku),
    OP(CatVoiceFollow),
    OP(CatVoiceByebye),
    OP(CatVoiceStop),
    OP(ohayou),
    OP(bye),
    OP(fllowMe),
    OP(stop),
    OP(Player_Pick),
    OP(fire),
    OP(go),
    OP(club),
    OP(call),
    OP(ohayou2),
    OP(bye2),
};
constexpr int kSoundCount = int(std::size(kSounds));
}  // namespace

void AudioShowcase::Start() {
    if (eng::GameObject* g = engine().Find("SoundMgr"))
        if (auto* s = g->GetComponent<SoundMgr>()) s->chaimu({0, 0, 3});
    // With 15 s per track the timer starts at 6 and is due after 9 s; the sound timer starts at
    // -9, so the first sound comes after 10.5 s.
    trackTimer_ = trackSeconds - 9.0f;  // the first track starts once the chime has rung
    soundTimer_ = -9.0f;
}

void AudioShowcase::NextSound() {
    eng::GameObject* g = engine().Find("SoundMgr");
    auto* s = g ? g->GetComponent<SoundMgr>() : nullptr;
    if (!s) return;
    // The 31 table entries plus three UI sounds make a cycle of 34: steps 0 to 30 index the table,
    // 31 to 33 become UI sounds 0 to 2.
    const int i = sound_ % (kSoundCount + 3);
    // Taken from the unfolded count, so the point keeps circling at radius 4 when the list starts
    // over.
    const float angle = float(sound_) * 0.9f;
    const glm::vec3 at{4.0f * std::sin(angle), 0.0f, 4.0f * std::cos(angle)};
    if (i < kSoundCount) {
        kSounds[i](*s, at);
        if (eng::GameObject* e = engine().Find("EffectMgr"))
            if (auto* fx = e->GetComponent<EffectMgr>()) fx->OnTextEffect("声音", at, 1, 1, 1);
    } else if (BgmManager* m = BgmManager::Instance(engine())) {
        m->Se(i - kSoundCount);
    }
    ++sound_;
}

void AudioShowcase::Update() {
    const float dt = time().deltaTime;
    trackTimer_ += dt;
    soundTimer_ += dt;
    if (trackTimer_ >= trackSeconds) {
        trackTimer_ = 0.0f;
        if (BgmManager* m = BgmManager::Instance(engine()); m && !m->AudioClipDict.empty()) {
            // track_ begins at -1, so the first track is entry 0; with 5 tracks, 4 is followed by
            // 0.
            track_ = (track_ + 1) % int(m->AudioClipDict.size());
            auto it = m->AudioClipDict.begin();
            std::advance(it, track_);
            m->Play(it->first);
        }
    }
    if (soundTimer_ >= soundSeconds) {
        soundTimer_ = 0.0f;
        NextSound();
    }
}

void AudioShowcase::Inspect(eng::Inspector& in) const {
    in.Field("track", track_);
    in.Field("sound", sound_);
}

}  // namespace vornet
