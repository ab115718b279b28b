#pragma once
#include <string>

namespace eng {
class Transform;
}

namespace vornet {

// What EffectMgr needs of the melee hit volume its BlowCollision template carries: setting it
// up for one strike. The hit volume component implements this next to being a Component.
class BlowVolume {
  public:
    virtual ~BlowVolume() = default;
    virtual void SetUp(eng::Transform& trans, const std::string& str, float pow) = 0;
};

}  // namespace vornet
