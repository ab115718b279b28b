#pragma once
#include <string>

#include "engine/core/Core.h"

namespace vornet {

class TPSPlayer;

// The player's reach: a trigger sphere in front of the player's chest, on the child object
// "PickPoint" (so it outlives the body, which costume changes replace). Every physics step it
// reports the zones it overlaps to the player's zone fields (pool, chair, bed, vehicle, shops,
// the places' `LocationNo`), except while someone is marked for talk, and clears them when it
// leaves. Grabbing pushable objects and
// picking up loose items come with grabbing; until then nothing is ever in reach for them.
class PickPoint : public eng::Component {
  public:
    eng::Handle<TPSPlayer> player;

    // Grabbing: nothing to hold yet.
    bool IsPush() const { return false; }
    bool OnPush() { return false; }
    void OnRelease() {}

    void OnTriggerEnter(eng::Collider& other) override { Touch(other); }
    void OnTriggerStay(eng::Collider& other) override { Touch(other); }
    void OnTriggerExit(eng::Collider& other) override;
    void Inspect(eng::Inspector& in) const override;

  private:
    void Touch(eng::Collider& other);
};

}  // namespace vornet
