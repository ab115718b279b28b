#include "src/audio/AudioShowcase.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "src/audio/BgmManager.h"
#include "src/audio/EffectMgr.h"
#include "src/audio/SoundMgr.h"

namespace vornet {

namespace {
using SoundOp = void (SoundMgr::*)(glm::vec3);
const SoundOp kSounds[] = {
    &SoundMgr::door,
    &SoundMgr::doorclose,
    &SoundMgr::akeru,
    &SoundMgr::shimeru,
    &SoundMgr::Horu,
    &SoundMgr::Umeru,
    &SoundMgr::attack,
    &SoundMgr::hit,
    &SoundMgr::gun,
    &SoundMgr::jump,
    &SoundMgr::CameraShot,
    &SoundMgr::Phone,
    &SoundMgr::Drink,
    &SoundMgr::toilet,
    &SoundMgr::fireplace,
    &SoundMgr::taiko,
    &SoundMgr::kiduku,
    &SoundMgr::CatVoiceFollow,
    &SoundMgr::CatVoiceByebye,
    &SoundMgr::CatVoiceStop,
    &SoundMgr::ohayou,
    &SoundMgr::bye,
    &SoundMgr::fllowMe,
    &SoundMgr::stop,
    &SoundMgr::Player_Pick,
    &SoundMgr::fire,
    &SoundMgr::go,
    &SoundMgr::club,
    &SoundMgr::call,
    &SoundMgr::ohayou2,
    &SoundMgr::bye2,
};
constexpr int kSoundCount = int(std::size(kSounds));
}  // namespace

void AudioShowcase::Start() {
    if (eng::GameObject* g = engine().Find("SoundMgr"))
        if (auto* s = g->GetComponent<SoundMgr>()) s->chaimu({0, 0, 3});
    trackTimer_ = 9.0f - trackSeconds;  // the first track starts once the chime has rung
    soundTimer_ = -9.0f;
}

void AudioShowcase::NextSound() {
    eng::GameObject* g = engine().Find("SoundMgr");
    auto* s = g ? g->GetComponent<SoundMgr>() : nullptr;
    if (!s) return;
    const int i = sound_ % (kSoundCount + 3);
    const float angle = float(sound_) * 0.9f;
    const glm::vec3 at{4.0f * std::sin(angle), 0.0f, 4.0f * std::cos(angle)};
    if (i < kSoundCount) {
        (s->*kSounds[i])(at);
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
