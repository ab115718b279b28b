#pragma once
// The female preview of the creation screens: shows the current female costume when first run;
// its operations are bound to the screen's buttons and write the choice into SaveData first.
#include "engine/core/Core.h"
#include "src/appearance/PlayerModel.h"

namespace vornet {

class ModelCustomize : public eng::Component {
  public:
    eng::Handle<PlayerModel> m_PlayerModel;

    void Start() override;
    void SetHair(int no);
    void SetHairColor(int no);
    void ChangeMegane(int no);
    void ChangeDress(int no);
    void Inspect(eng::Inspector& in) const override { in.Field("m_PlayerModel", m_PlayerModel); }
};

}  // namespace vornet
