/*
 * Writes each choice to SaveData and then shows it on the holder's live body, if there is one.
 * Saving does not depend on the body: a choice made before the PlayerBoneHead exists is picked up
 * when PlayerPartsScript builds the parts from the same fields.
 */
#include "src/appearance/PreviewHolder.h"

#include "src/appearance/Parts.h"
#include "src/appearance/PlayerBoneHead.h"
#include "src/core/SaveData.h"

namespace vornet::preview {
namespace {

PlayerBoneHead* Head(eng::Component& holder) {
    return FindLive<PlayerBoneHead>(holder.gameObject());
}

}  // namespace

void Start(eng::Component& holder, PlayerModel* model, int gender) {
    if (model)
        model->Create(&holder.gameObject(), gender,
                      gender ? SaveData::CostumeNo_Male : SaveData::CostumeNo_Female);
}

void SetHair(eng::Component& holder, int gender, int no) {
    (gender ? SaveData::HairNo_Male : SaveData::HairNo_Female) = no;
    if (PlayerBoneHead* h = Head(holder)) {
        // Spring-bone hair is forced here, and the saved colour is applied again because the new
        // piece arrives with its template's materials.
        h->SetHair(no, true);
        h->SetMaterial(gender ? SaveData::HairColorNo_Male : SaveData::HairColorNo_Female);
    }
}

void SetHairColor(eng::Component& holder, int gender, int no) {
    (gender ? SaveData::HairColorNo_Male : SaveData::HairColorNo_Female) = no;
    if (PlayerBoneHead* h = Head(holder)) h->SetMaterial(no);
}

void ChangeMegane(eng::Component& holder, int gender, int no) {
    (gender ? SaveData::MeganeNo_Male : SaveData::MeganeNo_Female) = no;
    if (PlayerBoneHead* h = Head(holder)) h->SetMegane(no);
}

void ChangeDress(eng::Component& holder, PlayerModel* model, int gender, int no) {
    (gender ? SaveData::CostumeNo_Male : SaveData::CostumeNo_Female) = no;
    if (model) model->Create(&holder.gameObject(), gender, no);
}

}  // namespace vornet::preview
