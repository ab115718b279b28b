/*
 * Plays background music on two sources that take turns, so one track can fade out while the next
 * fades in, and UI sounds on a third. Play and Stop only set up Fade records; Update moves them on
 * each frame through Step, which also starts and stops the sources. One manager is the instance
 * and survives scene changes; a second one marks itself a duplicate, destroys its object and
 * ignores play requests. CurrentAudioSource names the source of the latest track, and the other
 * one is free for the next.
 */
#include "src/audio/BgmManager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "src/audio/BgmOverlay.h"
#include "src/audio/GameClips.h"
#include "src/audio/MusicScore.h"
#include "src/core/SaveData.h"
#include "src/platform/ProcessState.h"

namespace vornet {

BgmManagerState BgmManager::processWide;

namespace {
const ProcessState kReset{[] { BgmManager::processWide = {}; }};
}  // namespace

// The lookup covers calls made before Awake has set the instance, and its result is kept for later
// calls. Callers must expect null when neither scene holds a manager.
BgmManager* BgmManager::Instance(eng::Engine& engine) {
    if (BgmManager* m = instance.get()) return m;
    BgmManager* found = engine.persistentScene().FindObjectOfType<BgmManager>(true);
    if (!found) found = engine.activeScene().FindObjectOfType<BgmManager>(true);
    if (!found) {
        eng::log::Error("BgmManageris nothing");
        return nullptr;
    }
    instance = found;
    return found;
}

void BgmManager::Awake() {
    if (BgmManager* other = instance.get(); other && other != this) {
        // The flag is needed besides Destroy, because the object can still be called before it is
        // gone, and OnDestroy must know not to clear the real instance.
        duplicate_ = true;
        scene().Destroy(&gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(&gameObject());
    for (auto*& src : AudioSources) {
        src = gameObject().AddComponent<eng::AudioSource>();
        src->loop = true;
        // Silent from the start, because a fade-in begins at whatever volume its source has.
        src->SetVolume(0.0f);
    }
    seSource_ = gameObject().AddComponent<eng::AudioSource>();
    if (SeList.empty()) SeList = clips::UiSounds();
    // emplace keeps an entry that is already there, so a clip set beforehand wins over a folder
    // track of the same name.
    for (auto& [name, clip] : LoadMusicFolder("BGM"))
        AudioClipDict.emplace(name, std::move(clip));
    auto hasListener = [](const eng::Scene& s) {
        for (auto* l : s.FindObjectsOfType<eng::AudioListener>())
            if (l->isActiveAndEnabled()) return true;
        return false;
    };
    if (auto* renderer = engine().GetSystem<eng::Renderer>()) {
        // Overlays stay registered for the run; the handle draws nothing once the manager is gone.
        renderer->AddOverlay(
            [self = eng::Handle<BgmManager>(this)](const eng::OverlayContext& ctx) {
                if (BgmManager* m = self.get(); m && m->DebugMode)
                    DrawBgmOverlay(ctx, m->BuildDebugOverlay());
            });
    }
    // A listener is added only when neither scene has an enabled one, so an existing listener
    // keeps deciding where sound is heard from.
    if (!hasListener(engine().activeScene()) && !hasListener(engine().persistentScene()))
        gameObject().AddComponent<eng::AudioListener>();
}

void BgmManager::OnDestroy() {
    if (!duplicate_ && instance.get() == this) instance.reset();
}

int BgmManager::IndexOf(const eng::AudioSource* src) const {
    for (int i = 0; i < 2; ++i)
        if (AudioSources[i] == src) return i;
    return -1;
}

// With no current source this gives source 0; after that the two alternate.
eng::AudioSource* BgmManager::SubAudioSource() const {
    for (eng::AudioSource* s : AudioSources)
        if (s != CurrentAudioSource.get()) return s;
    return AudioSources[0];
}

void BgmManager::Play(const std::string& bgmName) {
    if (duplicate_ || !AudioSources[0]) return;
    // The switch only keeps new tracks from starting; music already playing is not stopped here.
    if (SaveData::bBgmOffFlag) return;
    auto it = AudioClipDict.find(bgmName);
    if (it == AudioClipDict.end()) {
        eng::log::Error("BGM名[{}]が見つかりません。", bgmName);
        return;
    }
    eng::AudioSource* cur = CurrentAudioSource.get();
    // Asking for the track that is already current changes nothing, so a scene may request its
    // music again without restarting it.
    if (cur && cur->clip() && cur->clip()->name() == bgmName) {
        eng::log::Info("No Play{}", bgmName);
        return;
    }
    eng::log::Info("Play={}", bgmName);
    // Old fades are dropped before new ones are set, or a fade-out left on the free source would
    // pull down and stop the track about to start there.
    fadeIn_ = {};
    for (Fade& f : fadeOut_)
        f = {};
    // Must come before CurrentAudioSource is changed, since Stop fades out whatever is current.
    Stop();
    eng::AudioSource* next = SubAudioSource();
    CurrentAudioSource = next;
    next->SetClip(it->second);
    // The delay sets the overlap: with TimeToFade 2 and CrossFadeRatio 0.75 the new track waits
    // 0.5 s, then rises while the old one is still fading; a ratio of 1 starts both together.
    fadeIn_ = {true,         next,       next->volume(),
               TargetVolume, TimeToFade, TimeToFade * (1.0f - CrossFadeRatio),
               0.0f,         false};
    // A zero step lets a fade without delay start its source in this call rather than at the next
    // Update.
    Step(fadeIn_, 0.0f, true);
}

void BgmManager::Stop() {
    if (eng::AudioSource* cur = CurrentAudioSource.get()) StartFadeOut(cur);
}

void BgmManager::StartFadeOut(eng::AudioSource* src) {
    const int i = IndexOf(src);
    if (i < 0) return;
    // A fade-in still raising this source would fight the fade-out; the fade-out wins.
    if (fadeIn_.active && fadeIn_.source == src) fadeIn_ = {};
    // Starts from the present volume, so a track caught halfway through its fade-in goes down
    // without a jump.
    fadeOut_[i] = {true, src, src->volume(), 0.0f, TimeToFade, 0.0f, 0.0f, false};
    Step(fadeOut_[i], 0.0f, false);
}

void BgmManager::StopImmediately() {
    fadeIn_ = {};
    for (Fade& f : fadeOut_)
        f = {};
    for (eng::AudioSource* s : AudioSources)
        if (s) s->Stop();
    // With no current source, Play can start the same track again straight away.
    CurrentAudioSource.reset();
}

// Runs one fade in three stages: wait out the delay, start, then move the volume. The frame that
// ends the delay counts as elapsed 0, so the fade begins exactly at `from`.
void BgmManager::Step(Fade& f, float dt, bool fadeIn) {
    if (!f.active) return;
    if (!f.started) {
        f.delay -= dt;
        if (f.delay > 1e-5f) return;  // frame times summed in floats land a hair short
        f.started = true;
        f.elapsed = 0.0f;
        if (fadeIn) f.source->Play();
    } else {
        f.elapsed += dt;
    }
    // Sets the exact target, since the last step rarely lands on the duration, then frees the
    // record. A finished fade-out also stops its source.
    if (f.elapsed > f.duration) {
        f.source->SetVolume(f.to);
        if (!fadeIn) f.source->Stop();
        f = {};
        return;
    }
    // A zero duration jumps to the target instead of dividing by zero. Fading from 0.2 to 0 over 2
    // s, 0.5 s in gives t 0.25 and volume 0.15.
    const float t = f.duration > 0.0f ? f.elapsed / f.duration : 1.0f;
    f.source->SetVolume(f.from + (f.to - f.from) * t);
}

void BgmManager::Update() {
    const float dt = time().deltaTime;
    for (Fade& f : fadeOut_)
        Step(f, dt, false);
    Step(fadeIn_, dt, true);
    // SEAM(engine UI): the overlay is drawn through the renderer's overlay pass; its buttons
    // take clicks once the engine's UI layer (pointer hits on named elements) is in the build.
}

bool BgmManager::fadingOut() const {
    return std::any_of(fadeOut_.begin(), fadeOut_.end(), [](const Fade& f) { return f.active; });
}

void BgmManager::Se(int no) {
    if (duplicate_ || !seSource_) return;
    if (SaveData::bSeOffFlag) return;
    if (no < 0 || no >= int(SeList.size())) {
        eng::log::Warn("index error: UI sound {} of {}", no, SeList.size());
        return;
    }
    // A separate source keeps UI sounds clear of the music fades and their volume.
    seSource_->PlayOneShot(SeList[std::size_t(no)]);
}

std::vector<BgmOverlayItem> BgmManager::BuildDebugOverlay() {
    using K = BgmOverlayItem::Kind;
    std::vector<BgmOverlayItem> out;
    if (AudioClipDict.empty()) {
        out.push_back({K::Box, 10, 10, 200, 50, "", nullptr});
        out.push_back({K::Label, 10, 35, 80, 20, "Audio clips not found.", nullptr});
        return out;
    }
    const float n = float(AudioClipDict.size());
    // The box grows with the list: 4 tracks make it 250 high, ending at 260, while the last button
    // ends at 245.
    out.push_back({K::Box, 10, 10, 200, 25 * n + 150, "", nullptr});
    out.push_back(
        {K::Label, 20, 30, 180, 20, fmt::format("Target Volume : {:.2f}", TargetVolume), nullptr});
    out.push_back(
        {K::Label, 20, 50, 180, 20, fmt::format("Time to Fade : {:.2f}", TimeToFade), nullptr});
    out.push_back({K::Label, 20, 70, 180, 20,
                   fmt::format("Crossfade Ratio : {:.2f}", CrossFadeRatio), nullptr});
    float y = 100;
    const eng::AudioSource* cur = CurrentAudioSource.get();
    const eng::Handle<BgmManager> self(this);
    for (const auto& [name, clip] : AudioClipDict) {
        const bool current = cur && cur->clip() == clip;
        std::string track = name;
        // Buttons hold a handle and their own copy of the name, so a click after the manager is
        // gone does nothing.
        out.push_back({K::Button, 20, y, 40, 20, "Play", [self, track] {
                           if (BgmManager* m = self.get()) m->Play(track);
                       }});
        out.push_back({K::Label, 70, y, 1000, 20, fmt::format("[{}] {}", current ? "X" : "_", name),
                       nullptr});
        y += 25;
    }
    out.push_back({K::Button, 20, y, 180, 20, "Stop", [self] {
                       if (BgmManager* m = self.get()) m->Stop();
                   }});
    out.push_back({K::Button, 20, y + 25, 180, 20, "Stop Immediately", [self] {
                       if (BgmManager* m = self.get()) m->StopImmediately();
                   }});
    return out;
}

void BgmManager::Inspect(eng::Inspector& in) const {
    const eng::AudioSource* cur = CurrentAudioSource.get();
    in.Field("DebugMode", DebugMode);
    in.Field("TargetVolume", TargetVolume);
    in.Field("TimeToFade", TimeToFade);
    in.Field("CrossFadeRatio", CrossFadeRatio);
    in.Field("CurrentTrack", cur && cur->clip() ? cur->clip()->name() : std::string());
    // Shown as slot 0 or 1, since the pointer itself would say nothing to a reader.
    in.Field("CurrentAudioSource", IndexOf(cur));
    std::vector<float> vols;
    std::vector<bool> playing;
    for (const eng::AudioSource* s : AudioSources) {
        vols.push_back(s ? s->volume() : 0.0f);
        playing.push_back(s && s->isPlaying());
    }
    in.Field("volumes", vols);
    in.Field("playing", playing);
    in.Field("trackCount", int(AudioClipDict.size()));
}

}  // namespace vornet
