#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace vornet {

// Keeps its scene object alive across scene changes from its first start.
class DontDestory : public eng::Component {
  public:
    void Start() override { engine().DontDestroyOnLoad(&gameObject()); }
};

}  // namespace vornet
