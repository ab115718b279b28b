#pragma once
#include "engine/core/Core.h"

namespace vornet {

// Marks an area of the world with a number; sits on a trigger zone tagged "Location".
class Location : public eng::Component {
  public:
    int No = 1;

    int GetNo() const { return No; }
    void Inspect(eng::Inspector& in) const override { in.Field("No", No); }
};

}  // namespace vornet
