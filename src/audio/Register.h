#pragma once

namespace eng {
class Engine;
class Scene;
class GameObject;
}  // namespace eng

namespace vornet {

struct Game;
class WorldSeams;

// Installs the audio system (SDL mixer windowed, null backend headless) and the "audiotest"
// scene. The "logo" and "world" builders add their own audio objects
// (CreateBgmManager, AddAudioToWorld).
void RegisterAudio(Game& game);

// Gives the world scene its audio: the music manager (if none came from an earlier scene), the
// components of "SoundMgr" and "EffectMgr", the listener and the disabled fade on "MainCamera",
// and the world's seams to the music manager and the camera's fade.
void AddAudioToWorld(eng::Scene& scene);
// Fills the seams by which the registry and Global reach the music manager (interface sounds,
// stopping the music) and the camera's fade.
void AddAudioSeams(WorldSeams& seams);

// The scene objects of the audio services, for scene builders.
eng::GameObject* CreateBgmManager(eng::Scene& scene, bool debugMode);
eng::GameObject* CreateSoundMgr(eng::Scene& scene);
eng::GameObject* CreateEffectMgr(eng::Scene& scene);

}  // namespace vornet
