#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace vornet {

// How a component reaches an object the registry `VariableMgr` holds: the registry's handle
// when it has one, else the object of that name in the running game (inactive ones too). When
// neither gives one, the lookup warns once. Keep one lookup per caller as a member, so a
// missing object is reported once rather than every frame:
//
//     RegistryLookup clock_{TimeWeatherService::kObjectName};
//     TimeWeatherService* c = clock_.Get(engine(), VariableMgr::timeWeatherService);
class RegistryLookup {
  public:
    explicit RegistryLookup(const char* name) : name_(name) {}

    // The object itself (a handle to the object).
    eng::GameObject* Get(eng::Engine& engine, const eng::Handle<eng::GameObject>& handle);
    // A component the registry holds by its own handle.
    template <class T>
    T* Get(eng::Engine& engine, const eng::Handle<T>& handle) {
        if (T* t = handle.get()) return t;
        eng::GameObject* g = ByName(engine);
        T* t = g ? g->GetComponent<T>() : nullptr;
        if (!t) Missing();
        return t;
    }
    // A component on an object the registry holds.
    template <class T>
    T* Component(eng::Engine& engine, const eng::Handle<eng::GameObject>& handle) {
        eng::GameObject* g = Get(engine, handle);
        return g ? g->GetComponent<T>() : nullptr;
    }

  private:
    eng::GameObject* ByName(eng::Engine& engine) const;
    void Missing();

    const char* name_;
    bool warned_ = false;
};

}  // namespace vornet
