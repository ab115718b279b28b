#pragma once

namespace eng {
class Engine;
class Scene;
class GameObject;
}  // namespace eng

namespace vornet {

struct AppContext;
class Console;

// Installs the audio system (SDL mixer windowed, null backend headless), registers the effect
// templates, the scene objects "BgmManager", "SoundMgr" and "EffectMgr", and the "audiotest"
// scene.
void RegisterAudio(AppContext& ctx);
void RegisterEffectTemplates(eng::Engine& engine);
// The console's `expect-sound` command and `sounds` path (src/app/commands/AudioCommands.cpp).
void RegisterAudioCommands(Console& console, AppContext& ctx);

// The scene objects of the audio services, for scene builders.
eng::GameObject* CreateBgmManager(eng::Scene& scene, bool debugMode);
eng::GameObject* CreateSoundMgr(eng::Scene& scene);
eng::GameObject* CreateEffectMgr(eng::Scene& scene);

}  // namespace vornet
