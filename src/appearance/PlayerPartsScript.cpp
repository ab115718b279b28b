/*
 * Makes the parts holder under the body and hands it the body's bones together with the saved
 * appearance of one gender. An unknown holder template, or one without a PlayerBoneHead, leaves
 * the body without parts.
 */
#include "src/appearance/PlayerPartsScript.h"

#include "src/appearance/Parts.h"
#include "src/appearance/PlayerBoneHead.h"
#include "src/core/EditCanvas.h"
#include "src/core/SaveData.h"

namespace vornet {

eng::GameObject* MakePartsHolder(eng::Component& owner, const std::string& scriptObj) {
    eng::GameObject* g =
        owner.engine().prefabs().Instantiate(owner.scene(), scriptObj, owner.transform().position(),
                                             glm::quat(1, 0, 0, 0), &owner.transform());
    if (!g) return nullptr;
    // The copy is created at the owner's position and only then given the template's own local
    // pose; with no pose recorded it sits exactly on the owner.
    const TemplatePose pose = PartTemplates::PoseOf(scriptObj);
    g->transform().SetLocalPosition(pose.position);
    g->transform().SetLocalRotation(pose.rotation);
    g->transform().SetLocalScale(pose.scale);
    return g;
}

void PlayerPartsScript::Start() {
    eng::GameObject* holder = MakePartsHolder(*this, ScriptObj);
    auto* head = holder ? holder->GetComponent<PlayerBoneHead>() : nullptr;
    if (!head) return;
    // Only 1 selects the male numbers; any other GenderNo reads the female ones.
    const bool male = GenderNo == 1;
    head->CreateHair(TransHead.get(), TransBody.get(), TransHip.get(),
                     male ? SaveData::HairNo_Male : SaveData::HairNo_Female,
                     male ? SaveData::HairColorNo_Male : SaveData::HairColorNo_Female,
                     male ? SaveData::MeganeNo_Male : SaveData::MeganeNo_Female,
                     male ? SaveData::HatNo_Male : SaveData::HatNo_Female,
                     male ? SaveData::BodyNo_Male : SaveData::BodyNo_Female,
                     EditCanvas::bHairPhysics);
}

}  // namespace vornet
