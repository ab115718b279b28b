#pragma once
// The blinking face: every `change` seconds a draw of 0..99 above `eStab` shows `Face2` (eyes
// closed) on material 1 of the object's mesh for one interval, otherwise `Face1`. With the
// defaults the eyes are closed for 4 intervals in 100.
#include "engine/core/Core.h"
#include "engine/render/Texture.h"

namespace vornet {

class Swap_Tex : public eng::Component {
  public:
    eng::TexturePtr Face1, Face2;
    int swp = 0;
    float ctime = 0.0f;
    float change = 0.1f;
    int eStab = 95;

    void Update() override;
    void Inspect(eng::Inspector& in) const override {
        in.Field("swp", swp);
        in.Field("ctime", ctime);
        in.Field("change", change);
        in.Field("eStab", eStab);
    }
};

}  // namespace vornet
