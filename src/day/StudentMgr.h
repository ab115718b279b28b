#pragma once
#include <string>

#include "engine/core/Core.h"

namespace vornet {

// Brings the 107 characters into the world one after another: about 24 a second for those
// still at school, one a second for those coming from home. The pass starts again during the
// hour of 7 and whenever InitFlag() is called.
class StudentMgr : public eng::Component {
  public:
    std::string BoyPrefub = "Boy";
    std::string GirlPrefub = "Girl";
    std::string SenseiPrefub = "Sensei";
    float framecount = 0.0f;
    int index = 0;

    void InitFlag() {
        framecount = 0.0f;
        index = 0;
    }

    void Update() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    void BringIn(int i);
    eng::GameObject* Make(const std::string& prefab, int i);
};

}  // namespace vornet
