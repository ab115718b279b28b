#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

namespace eng {

class Engine;

// Owns the GameObjects of one loaded scene, its delayed calls and routines, and its systems
// (the physics world, the navigation crowd, ...).
class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    Scheduler& scheduler() { return scheduler_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (or `delay` seconds of game time later); takes the
    // children with it.
    void Destroy(GameObject* obj, float delay = 0.0f);
    void Destroy(Component* c);

    // Active objects only, like a player would see them.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    int CountWithTag(std::string_view tag) const;
    // Any object, active or not, when includeInactive.
    GameObject* FindAny(std::string_view name, bool includeInactive = true) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (includeInactive || o->activeInHierarchy())
                for (T* t : o->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;

    // The scene's instance of a system, made on first use.
    template <class T, class... Args>
    T& System(Args&&... args) {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>(*this, std::forward<Args>(args)...));
        systemIndex_.emplace(typeid(T), systems_.size() - 1);
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }
    const std::vector<std::unique_ptr<FrameSystem>>& systems() const { return systems_; }

    // Frame phases, driven by Engine::Tick.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    // Moves a root object with its children into another scene (the persistent set).
    void MoveTo(GameObject* root, Scene& target);

  private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    void Unregister(Component* c);
    void MarkDestroy(GameObject* obj);
    template <class Fn>
    void ForEachRunning(std::size_t phase, std::uint8_t idleBit, Fn&& fn);

    Engine& engine_;
    std::string name_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Per phase (fixed, update, late), the components that may do something in it, in creation
    // order; a component leaves a list once its hook turns out to be the empty default. Null
    // slots are compacted each frame.
    std::array<std::vector<Component*>, 3> phaseLists_;
    // Components not started yet, in creation order; those not active yet wait here. The list
    // is read again only when something could have changed whom it lets start: a component
    // registered, enabled, or brought into an active hierarchy (a town keeps hundreds of
    // inactive parts waiting, and reading them four times a frame showed in profiles).
    std::vector<Component*> pendingStart_;
    bool startsMayRun_ = false;
    bool runningStarts_ = false;
    std::vector<GameObject*> toDestroy_;
    std::vector<Component*> componentsToDestroy_;
    struct DelayedDestroy {
        Handle<GameObject> obj;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    bool hasNullSlots_ = false;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::unordered_map<std::type_index, std::size_t> systemIndex_;
};

}  // namespace eng
