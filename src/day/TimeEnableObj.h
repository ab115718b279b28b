#pragma once
#include "engine/core/Component.h"

namespace vornet {

// Shows its object only while the ads service's time switch is on (read once, at start).
class TimeEnableObj : public eng::Component {
  public:
    void Start() override;
};

}  // namespace vornet
