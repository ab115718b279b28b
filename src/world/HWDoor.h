#pragma once
#include "src/world/DoorRot.h"

namespace vornet::world {

// The trigger of a double hinged door: both leaves swing away from the visitor together, like
// DoorScriptRotation.
class HWDoor : public eng::Component {
  public:
    eng::Handle<DoorRot> doorrotR, doorrotL;
    bool bX = false, bZ = true, bHigh = true;
    bool breverse = false;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void Inspect(eng::Inspector& in) const override { in.Field("breverse", breverse); }
};

}  // namespace vornet::world
