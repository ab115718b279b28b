#include "src/appearance/NpcPartsScript.h"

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
    if (!head) return;
    const bool high = SaveData::GraphicsNo == 2;
    head->CreateHair(TransHead.get(), TransBody.get(), TransHip.get(), hairno, colorno, meganeno,
                     hatno, bodyno, high);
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

}  // namespace vornet
