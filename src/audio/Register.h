#pragma once

namespace eng {
class Engine;
class Scene;
class GameObject;
}  // namespace eng

namespace vornet {

struct Game;

// Installs the audio system (SDL mixer windowed, null backend headless), the hooks, and the
// "audiotest" scene. The "logo" and "world" builders add their own audio objects
// (CreateBgmManager, AddAudioToWorld).
void RegisterAudio(Game& game);

// Lets the registry and Global reach the music manager (UI sounds, stopping the music) and the
// camera's fade; hooks another part has installed already are kept.
void InstallAudioHooks();
// Gives the world scene its audio: the music manager (if none came from an earlier scene), the
// components of "SoundMgr" and "EffectMgr", the listener and the disabled fade on "MainCamera".
void AddAudioToWorld(eng::Scene& scene);

// The scene objects of the audio services, for scene builders.
eng::GameObject* CreateBgmManager(eng::Scene& scene, bool debugMode);
eng::GameObject* CreateSoundMgr(eng::Scene& scene);
eng::GameObject* CreateEffectMgr(eng::Scene& scene);

}  // namespace vornet
