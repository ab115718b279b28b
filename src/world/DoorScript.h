#pragma once
#include "src/world/DoorMove.h"

namespace vornet::world {

// The trigger in front of a sliding door: whoever opens doors (OpensDoors) opens its leaf on
// the way in and closes it on the way out.
class DoorScript : public eng::Component {
  public:
    eng::Handle<DoorMove> doormove;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace vornet::world
