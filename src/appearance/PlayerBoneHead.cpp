/*
 * Hangs a hair piece and three optional accessories on the bones handed to CreateHair, one handle
 * per slot. Filling a slot destroys what it held, folds the number into the list and attaches a
 * fresh copy through AttachPart. The bones must be set first, since a slot without its bone stays
 * empty. Colour is a separate step that acts on the hair piece present at that moment.
 */
#include "src/appearance/PlayerBoneHead.h"

#include "src/appearance/Parts.h"

namespace vornet {

void PlayerBoneHead::CreateHair(eng::GameObject* transhead, eng::GameObject* transbody,
                                eng::GameObject* tranship, int hair, int color, int megane, int hat,
                                int body, bool pysicF) {
    TransHead = transhead;
    TransBody = transbody;
    TransHip = tranship;
    HairNo = hair, ColorNo = color, MeganeNo = megane, HatNo = hat, BodyNo = body;
    SetHair(hair, pysicF);
    SetMegane(megane);
    SetBody(body);
    SetHat(hat);
    // Last, because tinting works on the mesh of the hair piece that SetHair has just made.
    SetMaterial(color);
}

void PlayerBoneHead::SetHair(int no, bool flag) {
    if (HairList.empty()) {
        eng::log::Warn("PlayerBoneHead: no hair pieces");
        return;
    }
    // Numbers wrap instead of failing: with 30 pieces, 31 gives 1 and -1 gives 29.
    const int index = FoldIndex(no, GetHairLength());
    if (HairObj) scene().Destroy(HairObj.get());
    HairObj = {};
    // The creation and save screens always show the spring-bone hair; the world only with the
    // hair-physics option (the costly variant).
    const bool physics = scene().name() != "world" || flag;
    // One index serves both lists, so the boneless list is used only when its length matches;
    // otherwise the index could run past its end.
    const std::vector<std::string>& list =
        physics || NoBoneHairList.size() != HairList.size() ? HairList : NoBoneHairList;
    if (!TransHead) return;
    // The pose is looked up under the HairList name even for a boneless piece, so both variants
    // sit alike on the head.
    const std::string& pose = HairList[std::size_t(index)];
    eng::GameObject* g =
        AttachPart(*this, list[std::size_t(index)], pose, transform(), TransHead->transform());
    if (!g) return;
    HairObj = g;
    HairNo = index;
}

// The folded number is recorded even when nothing gets attached, so slotNo holds the choice and
// slot tells whether a piece exists. In the body slot, entry 26 hangs on the hip and the rest on
// the body bone.
void PlayerBoneHead::SetAccessory(int no, eng::Handle<eng::GameObject>& slot, int& slotNo,
                                  bool bodySlot) {
    if (MeganeList.empty()) return;
    const int index = FoldIndex(no, GetMeganeLength());
    if (slot) scene().Destroy(slot.get());
    slot = {};
    slotNo = index;
    if (index == 0 || index == 8 || index == 21) return;
    eng::Handle<eng::GameObject>& bone = !bodySlot ? TransHead : index == 26 ? TransHip : TransBody;
    const std::string& name = MeganeList[std::size_t(index)];
    if (!bone || name.empty()) return;
    if (eng::GameObject* g = AttachPart(*this, name, name, transform(), bone->transform()))
        slot = g;
}

void PlayerBoneHead::SetMegane(int no) {
    SetAccessory(no, MeganeObj, MeganeNo, false);
}
void PlayerBoneHead::SetHat(int no) {
    SetAccessory(no, HatObj, HatNo, false);
}
void PlayerBoneHead::SetBody(int no) {
    SetAccessory(no, BodyObj, BodyNo, true);
}

void PlayerBoneHead::SetMaterial(int no) {
    // Colour numbers are used as given; one outside the palette would read past it, so it is
    // refused and the hair keeps its colour.
    if (no < 0 || no >= GetColorLength() || !HairColor[std::size_t(no)]) {
        eng::log::Warn("PlayerBoneHead: hair colour {} is not in the palette of {}", no,
                       GetColorLength());
        return;
    }
    ColorNo = no;
    eng::GameObject* mesh = HairObj ? FirstMeshObject(*HairObj) : nullptr;
    if (!mesh) return;
    const glm::vec4 c = HairColor[std::size_t(no)]->colour();
    // Each slot is pointed at a tinted copy; colouring the shared material itself would recolour
    // every character that uses it.
    for (eng::MaterialPtr* m : MeshMaterials(*mesh))
        *m = MaterialVariants::WithColour(*m, c);
}

void PlayerBoneHead::DispSwitch(bool f) {
    for (eng::Handle<eng::GameObject>* h : {&HairObj, &MeganeObj, &HatObj, &BodyObj})
        if (*h) (*h)->SetActive(f);
}

void PlayerBoneHead::Inspect(eng::Inspector& in) const {
    in.Field("GenderNo", GenderNo);
    in.Field("HairNo", HairNo);
    in.Field("ColorNo", ColorNo);
    in.Field("MeganeNo", MeganeNo);
    in.Field("HatNo", HatNo);
    in.Field("BodyNo", BodyNo);
    in.Field("HairObj", HairObj);
    in.Field("MeganeObj", MeganeObj);
    in.Field("HatObj", HatObj);
    in.Field("BodyObj", BodyObj);
}

}  // namespace vornet
