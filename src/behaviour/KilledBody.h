#pragma once
#include "engine/core/Core.h"

namespace vornet {

// The body of a killed character, lying where it fell or where the save record has it. Holds
// the character's number so that saving writes its place back; the evidence system (dragging,
// burning, hiding) builds on it.
class KilledBody : public eng::Component {
  public:
    int m_Index = 127;  // the character's number, 127 for anyone without one
    int GenderNo = 0;

    void Inspect(eng::Inspector& in) const override {
        in.Field("m_Index", m_Index);
        in.Field("GenderNo", GenderNo);
    }
};

// Leaves a body object ("doll", on the bodies' layer) for character `index` at the given place.
eng::GameObject* LeaveBody(eng::Scene& scene, int index, int genderNo, glm::vec3 position,
                           glm::quat rotation);

}  // namespace vornet
