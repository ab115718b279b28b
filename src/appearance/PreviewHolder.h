#pragma once
// What the three preview holders of the creation screens share; each holder is this with its
// gender (ModelCustomize female, ModelCustomizeMale and MaleModelCustomize male).
#include "engine/core/Core.h"
#include "src/appearance/PlayerModel.h"

namespace vornet::preview {

void Start(eng::Component& holder, PlayerModel* model, int gender);
void SetHair(eng::Component& holder, int gender, int no);
void SetHairColor(eng::Component& holder, int gender, int no);
void ChangeMegane(eng::Component& holder, int gender, int no);
void ChangeDress(eng::Component& holder, PlayerModel* model, int gender, int no);

}  // namespace vornet::preview
