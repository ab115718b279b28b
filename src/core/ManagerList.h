#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace vornet {

// Keeps the object that carries the game's managers alive across scene changes from its first
// start, like DontDestory.
class ManagerList : public eng::Component {
  public:
    void Start() override { engine().DontDestroyOnLoad(&gameObject()); }
    void Clear() {}
};

}  // namespace vornet
