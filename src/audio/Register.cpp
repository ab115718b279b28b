#include "src/audio/Register.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "src/audio/AudioShowcase.h"
#include "src/audio/BgmManager.h"
#include "src/audio/SoundMgr.h"
#include "src/core/WorldSeams.h"
#include "src/effects/EffectMgr.h"
#include "src/effects/FadeinShader.h"
#include "src/platform/Game.h"

namespace vornet {

eng::GameObject* CreateBgmManager(eng::Scene& scene, bool debugMode) {
    eng::GameObject* g = scene.CreateGameObject("BgmManager");
    g->SetActive(false);  // the manager sets itself up when activated, after its fields are set
    g->AddComponent<BgmManager>()->DebugMode = debugMode;
    g->SetActive(true);
    return g;
}

eng::GameObject* CreateSoundMgr(eng::Scene& scene) {
    eng::GameObject* g = scene.CreateGameObject("SoundMgr");
    g->AddComponent<SoundMgr>();
    return g;
}

eng::GameObject* CreateEffectMgr(eng::Scene& scene) {
    eng::GameObject* g = scene.CreateGameObject("EffectMgr");
    g->AddComponent<EffectMgr>();
    return g;
}

namespace {

template <class T>
T* AddOnce(eng::GameObject& g) {
    T* c = g.GetComponent<T>();
    return c ? c : g.AddComponent<T>();
}

}  // namespace

void AddAudioSeams(WorldSeams& seams) {
    seams.playSe = [](eng::GameObject& g, int no) {
        if (auto* m = g.GetComponent<BgmManager>()) m->Se(no);
    };
    seams.stopMusic = [](eng::GameObject& g) {
        if (auto* m = g.GetComponent<BgmManager>()) m->Stop();
    };
    // The school day replaces this with its machine's Fadein; without the school day, the fade
    // is found on the game manager's object or on the main camera.
    seams.restartFadein = [](eng::GameObject& gameMgr) {
        auto* fade = gameMgr.GetComponentInChildren<FadeinShader>(true);
        if (!fade)
            if (eng::GameObject* cam = gameMgr.scene().FindAny("MainCamera"))
                fade = cam->GetComponent<FadeinShader>();
        if (!fade) return;
        fade->SetEnabled(true);
        fade->ReStart();
    };
}

void AddAudioToWorld(eng::Scene& s) {
    CreateBgmManager(s, false);  // a copy when one came from an earlier scene removes itself
    for (const char* name : {"SoundMgr", "EffectMgr"})
        if (!s.FindAny(name)) s.CreateGameObject(name);
    AddOnce<SoundMgr>(*s.FindAny("SoundMgr"));
    AddOnce<EffectMgr>(*s.FindAny("EffectMgr"));
    if (eng::GameObject* cam = s.FindAny("MainCamera")) {
        AddOnce<eng::AudioListener>(*cam);
        AddOnce<FadeinShader>(*cam)->SetEnabled(false);
    }
    AddAudioSeams(WorldSeams::In(s));
}

void RegisterAudio(Game& game) {
    eng::AudioSystem::Install(game.engine);
    game.engine.scenes().Register("audiotest", [](eng::Scene& s) {
        CreateBgmManager(s, true);
        CreateSoundMgr(s);
        CreateEffectMgr(s);
        s.CreateGameObject("AudioShowcase")->AddComponent<AudioShowcase>();
        // A camera over the ring where the sounds play, so their text effects show, and a
        // floor to see them against.
        eng::GameObject* cam = s.CreateGameObject("MainCamera");
        cam->SetTag("MainCamera");
        auto* lens = cam->AddComponent<eng::Camera>();
        lens->clearColour = {0.10f, 0.11f, 0.16f, 1.0f};
        cam->transform().SetPosition({0.0f, 7.0f, -11.0f});
        cam->transform().LookAt({0.0f, 0.0f, 1.0f});
        eng::GameObject* floor = s.CreateGameObject("Floor");
        floor->AddComponent<eng::MeshRenderer>(
            eng::primitives::Cylinder(6.0f, 0.1f),
            std::make_shared<eng::Material>("Floor", glm::vec4(0.3f, 0.34f, 0.42f, 1.0f)));
    });
}

}  // namespace vornet
