/*
 * Binds the shared preview functions to kind 0; no choice is kept here beyond the model handle.
 */
#include "src/appearance/ModelCustomize.h"

#include "src/appearance/PreviewHolder.h"

namespace vornet {

void ModelCustomize::Start() {
    preview::Start(*this, m_PlayerModel.get(), 0);
}
void ModelCustomize::SetHair(int no) {
    preview::SetHair(*this, 0, no);
}
void ModelCustomize::SetHairColor(int no) {
    preview::SetHairColor(*this, 0, no);
}
void ModelCustomize::ChangeMegane(int no) {
    preview::ChangeMegane(*this, 0, no);
}
// Passes the player model along, as Start does, while hair, colour and megane changes go without
// it.
void ModelCustomize::ChangeDress(int no) {
    preview::ChangeDress(*this, m_PlayerModel.get(), 0, no);
}

}  // namespace vornet
