#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/platform/ProcessState.h"

namespace vornet {

// A component of which the game uses one: Instance finds it once and remembers it.
template <class T>
class SingleInstance : public eng::Component {
  public:
    // Process-wide; ResetForProcessStart (src/platform/ProcessState.h) empties it.
    static inline eng::Handle<T> instance;

    static T* Instance(eng::Engine& engine) {
        static_cast<void>(reset_);  // makes the reset entry exist for every T that is used
        if (!instance) {
            instance = engine.activeScene().FindObjectOfType<T>(true);
            if (!instance) instance = engine.persistentScene().FindObjectOfType<T>(true);
            if (!instance) eng::log::Error("{}is nothing", TypeNameOf());
        }
        return instance.get();
    }

  private:
    static std::string TypeNameOf();
    static inline const ProcessState reset_{[] { instance.reset(); }};
};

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

}  // namespace vornet
