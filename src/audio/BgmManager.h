#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Engine;
}  // namespace eng

namespace vornet {

// One element of the music manager's debug overlay, in screen pixels from the top left.
struct BgmOverlayItem {
    enum class Kind { Box, Label, Button };
    Kind kind;
    float x, y, w, h;
    std::string text;
    std::function<void()> onClick;  // buttons only
};

class BgmManager;

// The music player's process-wide field: the manager, once one has started.
struct BgmManagerState {
    eng::Handle<BgmManager> instance;
};

// The game's one music player, kept across scenes: named tracks from the "BGM" folder,
// cross-faded between two looping sources on the game clock, and the UI sounds of every screen.
class BgmManager : public eng::Component {
  public:
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static BgmManagerState processWide;
    static inline eng::Handle<BgmManager>& instance = processWide.instance;
    // The live manager; looks through the loaded scenes when none is recorded.
    static BgmManager* Instance(eng::Engine& engine);

    std::vector<eng::ClipRef> SeList;
    bool DebugMode = true;
    float TargetVolume = 1.0f;
    float TimeToFade = 2.0f;
    float CrossFadeRatio = 1.0f;
    eng::Handle<eng::AudioSource> CurrentAudioSource;
    std::array<eng::AudioSource*, 2> AudioSources{};
    std::map<std::string, eng::ClipRef, std::less<>> AudioClipDict;

    void Play(const std::string& bgmName);
    void Stop();
    void StopImmediately();
    void Se(int no);
    eng::AudioSource* SubAudioSource() const;

    // The overlay shown while DebugMode is on.
    std::vector<BgmOverlayItem> BuildDebugOverlay();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(eng::Inspector& in) const override;

    bool fadingIn() const { return fadeIn_.active; }
    bool fadingOut() const;

  private:
    struct Fade {
        bool active = false;
        eng::AudioSource* source = nullptr;
        float from = 0.0f, to = 0.0f, duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        bool started = false;
    };
    void StartFadeOut(eng::AudioSource* src);
    void Step(Fade& f, float dt, bool fadeIn);
    int IndexOf(const eng::AudioSource* src) const;

    bool duplicate_ = false;
    eng::AudioSource* seSource_ = nullptr;
    Fade fadeIn_;
    // One fade-out per music source: after quick track changes both may be fading at once.
    std::array<Fade, 2> fadeOut_{};
};

}  // namespace vornet
