#pragma once
#include "src/world/DoorMove.h"

namespace vornet::world {

// The trigger of a double sliding door: both leaves open and close together, like DoorScript.
class DoorScriptDouble : public eng::Component {
  public:
    eng::Handle<DoorMove> doormoveR, doormoveL;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace vornet::world
