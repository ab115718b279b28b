#pragma once
// On a chair of a classroom (the level's "chair" spawn whose `seat` is a student's number): the
// school bag a student leaves there when it sits down for the first lesson and takes back at
// the end of the day. The bag is a child of the chair, hidden until shown.
#include "engine/core/Core.h"

namespace vornet {

class StudentChair : public eng::Component {
  public:
    eng::Handle<eng::GameObject> BagObj;
    bool Flag = false;  // the bag is shown

    void OnBagDisp();
    void OffBagDisp();
    bool IsBagDisp() const { return Flag; }

    // The chair of seat `seatNo` in `scene`, given its StudentChair on first use; null when the
    // level has no chair for that seat.
    static StudentChair* OfSeat(eng::Scene& scene, int seatNo);

    void Awake() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
