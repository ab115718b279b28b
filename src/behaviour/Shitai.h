#pragma once
#include "engine/core/Core.h"

namespace vornet {

// The sight and touch collider of a body: an object tagged "LookShitai" on the bodies' layer,
// under the body, carrying the body's number (the dead character's index, 127 for anyone
// without one). The senses (`HumanAI::IsLockShitai`) find bodies by it.
class Shitai : public eng::Component {
  public:
    int m_No = 127;
    int GetNo() const { return m_No; }
    void Inspect(eng::Inspector& in) const override { in.Field("m_No", m_No); }
};

}  // namespace vornet
