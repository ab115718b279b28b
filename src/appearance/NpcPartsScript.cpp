/*
 * Turns stored style numbers into parts: SetStyle records them, then Create makes a parts holder
 * and lets its PlayerBoneHead build hair and accessories on the three bone handles. StripCloth
 * removes the costly springs afterwards when graphics are below the top setting.
 */
#include "src/appearance/NpcPartsScript.h"

#include <vector>

#include "engine/anim/SpringBone.h"
#include "engine/anim/SpringCollider.h"

#include "src/appearance/PlayerBoneHead.h"
#include "src/appearance/PlayerPartsScript.h"
#include "src/core/SaveData.h"

namespace vornet {

void NpcPartsScript::SetStyle(int MeganeNo, int HatNo, int BodyNo, int HairNo, int ColorNo) {
    meganeno = MeganeNo, hatno = HatNo, bodyno = BodyNo, hairno = HairNo, colorno = ColorNo;
}

void NpcPartsScript::Create(int GirlNo, int GenderNo) {
    (void)GirlNo;
    (void)GenderNo;
    eng::GameObject* holder = MakePartsHolder(*this, ScriptObj);
    auto* head = holder ? holder->GetComponent<PlayerBoneHead>() : nullptr;
    // Without a holder the body simply stays without parts.
    if (!head) return;
    const bool high = SaveData::GraphicsNo == 2;
    // The order here is hair, colour, megane, hat, body, unlike SetStyle's megane, hat, body,
    // hair, colour. All are ints, so the compiler won't catch a swap.
    head->CreateHair(TransHead.get(), TransBody.get(), TransHip.get(), hairno, colorno, meganeno,
                     hatno, bodyno, high);
    // Must follow CreateHair, which makes the BodyObj. With GraphicsNo 1, item 24 loses its cloth
    // and item 21 is untouched; with GraphicsNo 2 both stay as built.
    if (!high && (bodyno == 24 || bodyno == 27) && head->BodyObj) StripCloth(*head->BodyObj);
}

void NpcPartsScript::Inspect(eng::Inspector& in) const {
    in.Field("ScriptObj", ScriptObj);
    in.Field("hairno", hairno);
    in.Field("colorno", colorno);
    in.Field("meganeno", meganeno);
    in.Field("hatno", hatno);
    in.Field("bodyno", bodyno);
}

void StripCloth(eng::GameObject& accessory) {
    // Cloth is a spring chain with the colliders it slides over.
    std::vector<eng::anim::SpringBone*> chains;
    // Components are gathered into a list first, so destroying them does not disturb the search.
    accessory.GetComponentsInChildren(chains, true);
    for (auto* c : chains)
        accessory.scene().Destroy(c);
    std::vector<eng::anim::SpringCollider*> shapes;
    accessory.GetComponentsInChildren(shapes, true);
    for (auto* s : shapes)
        accessory.scene().Destroy(s);
}

}  // namespace vornet
