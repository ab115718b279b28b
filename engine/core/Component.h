#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
class Engine;
class Inspector;
class Routine;
struct TimeState;
class Collider;    // engine/physics
struct Collision;  // engine/physics

// A behaviour attached to a GameObject. The engine calls the hooks in the frame order written
// down in engine/README.md. Hooks of a component whose object is inactive, or which is disabled,
// are not called (Awake and OnDestroy excepted).
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const TimeState& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // The class name without namespaces ("GameMgr"); used by console paths and the overlay.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Runs fn after `seconds` of game time (scaled). Dies with this component; nothing else
    // cancels it except CancelInvoke with the same name.
    void Invoke(std::function<void()> fn, float seconds, std::string name = {});
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    // Starts a coroutine owned by this component; it runs until its first wait right away.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that this class has nothing to do in that phase, so the scene stops
    // visiting it there (most components override none of the three).
    virtual void FixedUpdate() { idlePhases_ |= kFixedPhase; }
    virtual void Update() { idlePhases_ |= kUpdatePhase; }
    virtual void LateUpdate() { idlePhases_ |= kLatePhase; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnSpawn() {}             // taken from an object pool
    virtual void OnWillRenderObject() {}  // about to be drawn this frame
    virtual void OnAnimationEvent(std::string_view /*function*/, std::string_view /*text*/) {}
    // Lists this component's fields for the console and the debug overlay.
    virtual void Inspect(Inspector&) const {}

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    static constexpr std::uint8_t kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4;
    std::uint8_t idlePhases_ = 0;             // phases whose hook is the empty default
    std::array<std::size_t, 3> phaseSlot_{};  // index in each of Scene's phase lists
};

}  // namespace eng
