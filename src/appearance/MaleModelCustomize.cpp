/*
 * Forwards the preview operations to the shared preview functions with kind 1, so the behaviour
 * itself lives there.
 */
#include "src/appearance/MaleModelCustomize.h"

#include "src/appearance/PreviewHolder.h"

namespace vornet {

void MaleModelCustomize::Start() {
    preview::Start(*this, m_PlayerModel.get(), 1);
}
void MaleModelCustomize::SetHair(int no) {
    preview::SetHair(*this, 1, no);
}
void MaleModelCustomize::SetHairColor(int no) {
    preview::SetHairColor(*this, 1, no);
}
void MaleModelCustomize::ChangeMegane(int no) {
    preview::ChangeMegane(*this, 1, no);
}
// Needs the player model as Start does; the other three operations pass just this component.
void MaleModelCustomize::ChangeDress(int no) {
    preview::ChangeDress(*this, m_PlayerModel.get(), 1, no);
}

}  // namespace vornet
