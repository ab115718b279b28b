#pragma once
#include "src/core/SingleInstance.h"

namespace vornet {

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
