#pragma once
// Inside every NPC costume template: builds the parts from the style numbers its spawner set
// with SetStyle (students and teachers from their data, staff and leaders from their own).
#include <string>

#include "engine/core/Core.h"

namespace vornet {

class NpcPartsScript : public eng::Component {
  public:
    std::string ScriptObj;
    eng::Handle<eng::GameObject> TransHead, TransBody, TransHip;
    int hairno = 0, colorno = 0, meganeno = 0, hatno = 8, bodyno = 21;

    void SetStyle(int MeganeNo, int HatNo, int BodyNo, int HairNo, int ColorNo);
    // Both numbers are accepted and not used: the style numbers say everything.
    void Create(int GirlNo, int GenderNo);
    void Inspect(eng::Inspector& in) const override;
};

// Removes the cloth simulation and every sphere and capsule shape inside an accessory (the
// costly part of items 24 and 27 below the highest graphics setting).
void StripCloth(eng::GameObject& accessory);

}  // namespace vornet
