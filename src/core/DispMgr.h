#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vornet {

// Shows the first three of its objects only while the player is within `Distance`.
class DispMgr : public eng::Component {
  public:
    std::vector<eng::Handle<eng::GameObject>> ObjectList;
    eng::Handle<eng::GameObject> PlayerObj;
    float Distance = 100.0f;

    void Update() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
