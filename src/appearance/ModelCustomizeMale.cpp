/*
 * Hands each preview operation to the shared functions as kind 1, with this component as the
 * caller.
 */
#include "src/appearance/ModelCustomizeMale.h"

#include "src/appearance/PreviewHolder.h"

namespace vornet {

void ModelCustomizeMale::Start() {
    preview::Start(*this, m_PlayerModel.get(), 1);
}
void ModelCustomizeMale::SetHair(int no) {
    preview::SetHair(*this, 1, no);
}
void ModelCustomizeMale::SetHairColor(int no) {
    preview::SetHairColor(*this, 1, no);
}
void ModelCustomizeMale::ChangeMegane(int no) {
    preview::ChangeMegane(*this, 1, no);
}
// The model handle is resolved anew on each call, so a model assigned after Start is the one used.
void ModelCustomizeMale::ChangeDress(int no) {
    preview::ChangeDress(*this, m_PlayerModel.get(), 1, no);
}

}  // namespace vornet
