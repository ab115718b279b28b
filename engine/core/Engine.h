#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenFade.h"
#include "engine/core/Time.h"

namespace eng {

struct EngineConfig {
    bool headless = true;
    std::uint32_t seed = 1;
};

// The frame loop: owns the active scene, the persistent set (objects kept across scene loads),
// the engine-wide systems, time, randomness, scenes and templates. One frame is one Tick.
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool headless() const { return config_.headless; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }
    Prefabs& prefabs() { return prefabs_; }
    Random& random() { return random_; }
    ScreenFade& screenFade() { return screenFade_; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject* obj);

    // Searches the active scene, then the persistent set.
    GameObject* Find(std::string_view name) const;
    GameObject* FindAny(std::string_view name, bool includeInactive = true) const;
    GameObject* FindWithTag(std::string_view tag) const;
    int CountWithTag(std::string_view tag) const;
    GameObject* Instantiate(std::string_view prefab, glm::vec3 position = {},
                            glm::quat rotation = {1, 0, 0, 0}, Transform* parent = nullptr);

    // Replaces the active scene right now (tests, the console's `scene` command).
    bool OpenSceneNow(std::string_view name);

    // One frame of `unscaledDt` seconds, in the order of engine/README.md.
    void Tick(float unscaledDt);

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        systemIndex_[typeid(T)] = systems_.size() - 1;
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

  private:
    template <class Fn>
    void ForEachSystem(Fn&& fn);
    void SwitchScene(const std::string& name);
    void HandlePendingLoad();

    EngineConfig config_;
    TimeState time_;
    Random random_;
    SceneManager scenes_;
    Prefabs prefabs_;
    ScreenFade screenFade_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::unordered_map<std::type_index, std::size_t> systemIndex_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    double fixedAccumulator_ = 0.0;
    bool quit_ = false;
};

}  // namespace eng
