#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace vornet {

// A component of which the game uses one: Instance finds it once and remembers it.
template <class T>
class SingleInstance : public eng::Component {
  public:
    static eng::Handle<T> instance;

    static T* Instance(eng::Engine& engine) {
        if (!instance) {
            instance = engine.activeScene().FindObjectOfType<T>(true);
            if (!instance) instance = engine.persistentScene().FindObjectOfType<T>(true);
            if (!instance) eng::log::Error("{}is nothing", TypeNameOf());
        }
        return instance.get();
    }
    static void ResetForProcessStart() { instance.reset(); }

  private:
    static std::string TypeNameOf();
};

template <class T>
eng::Handle<T> SingleInstance<T>::instance;

template <class T>
std::string SingleInstance<T>::TypeNameOf() {
    std::string n = typeid(T).name();
    int status = 0;
    if (char* dem = abi::__cxa_demangle(n.c_str(), nullptr, nullptr, &status)) {
        n = dem;
        std::free(dem);
    }
    const auto colon = n.rfind("::");
    return colon == std::string::npos ? n : n.substr(colon + 2);
}

// A single instance that outlives scene changes: a second one removes itself (the component
// only), the first keeps its object alive.
template <class T>
class SingletonObject : public SingleInstance<T> {
  public:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (SingleInstance<T>::Instance(this->engine()) != self) {
            this->scene().Destroy(this);
            return;
        }
        this->engine().DontDestroyOnLoad(&this->gameObject());
    }
};

}  // namespace vornet
