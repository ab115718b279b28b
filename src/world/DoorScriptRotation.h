#pragma once
#include "src/world/DoorRot.h"

namespace vornet::world {

// The trigger of a hinged door: it swings away from whoever comes through (SwingsReverse),
// unless it is open already, and closes back from that side when they leave.
class DoorScriptRotation : public eng::Component {
  public:
    eng::Handle<DoorRot> doorrot;
    bool bX = false, bZ = true, bHigh = true;
    bool breverse = false;  // the side chosen at the last opening

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void Inspect(eng::Inspector& in) const override { in.Field("breverse", breverse); }
};

}  // namespace vornet::world
