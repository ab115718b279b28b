#pragma once
#include "engine/core/Core.h"

namespace vornet {

// On a zone tagged "Chair" or "Bed": the point the player sits or lies at, with the feet on
// the floor and facing the way the seat faces. The level keeps these points as spawns
// ("player_seat", "bed") inside the zone's footprint; a zone without one seats the player at
// its own centre, as the zone object itself is the anchor then.
class SeatAnchor : public eng::Component {
  public:
    eng::Handle<eng::GameObject> point;

    // The anchor of a seat zone: its point, else the zone itself (null stays null).
    static eng::GameObject* Of(eng::GameObject* zone);

    void Inspect(eng::Inspector& in) const override { in.Field("point", point); }
};

// Gives every "Chair" and "Bed" zone of a built level the seat spawn that stands inside it.
// Returns how many zones found their point.
int LinkSeatAnchors(eng::Scene& scene);

}  // namespace vornet
