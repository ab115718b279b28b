#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace vornet {

// Makes copies of object templates by number (the templates are prefab names).
class ObjectMgr : public eng::Component {
  public:
    std::vector<std::string> ObjectList;

    // A copy of template `no` at the given place; none (with a log line) for a number outside
    // the list or an unknown template.
    eng::GameObject* Add(int no, glm::vec3 position, glm::quat rotation);
    int GetNum() const { return static_cast<int>(ObjectList.size()); }
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
