#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Inspector.h"

namespace vornet {

// Sits on interface that only makes sense with a game pad: when first enabled it reads the
// connected pads' names, and with none connected it destroys its own object for the rest of
// the scene (a pad connected later does not bring it back).
class IsPadActive : public eng::Component {
  public:
    std::vector<std::string> mPadName;
    void OnEnable() override;
    void Inspect(eng::Inspector& in) const override { in.Field("mPadName", mPadName); }

  private:
    bool read_ = false;
};

}  // namespace vornet
