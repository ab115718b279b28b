#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace vornet {

// Makes the marks shown above characters' heads (the templates are prefab names).
class MakerMgr : public eng::Component {
  public:
    std::vector<std::string> MakerList;

    // A copy of mark `no` `height` above the anchor, turned like it and attached to it; none
    // (with a log line) for a number outside the list.
    eng::GameObject* Add(int no, eng::GameObject& anchor, float height);
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
