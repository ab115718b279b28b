/*
 * Copies a record's looks, uniforms and gender into SaveData's process-wide fields, from which
 * SaveManager::Init takes the main characters' looks for a new record. Values go over unchecked,
 * and nothing is stored.
 */
#include "src/core/SlotOpening.h"

#include "src/core/SaveData.h"

namespace vornet {

void SetDataFromSaveData(const VornetSaveData& r) {
    SaveData::HairColorNo_Female = r.Female_HairColor;
    // Accessory names differ on the two sides: body stays body, head becomes Hat, face becomes
    // Megane.
    SaveData::BodyNo_Female = r.Female_AccBodyNo;
    SaveData::HatNo_Female = r.Female_AccHeadNo;
    SaveData::MeganeNo_Female = r.Female_AccFaceNo;
    SaveData::CostumeNo_Female = r.Female_CostumeNo;
    SaveData::FaceNo_Female = r.Female_FaceNo;
    SaveData::HairNo_Female = r.Female_HairNo;
    SaveData::HairColorNo_Male = r.Male_HairColor;
    SaveData::BodyNo_Male = r.Male_AccBodyNo;
    SaveData::HatNo_Male = r.Male_AccHeadNo;
    SaveData::MeganeNo_Male = r.Male_AccFaceNo;
    SaveData::CostumeNo_Male = r.Male_CostumeNo;
    SaveData::FaceNo_Male = r.Male_FaceNo;
    SaveData::HairNo_Male = r.Male_HairNo;
    SaveData::StudentCostumeNo_Female = r.OtherStudentsUniform_Female;
    SaveData::StudentCostumeNo_Male = r.OtherStudentsUniform_Male;
    // GenderNo is 0 for female, 1 otherwise.
    SaveData::GenderNo = r.bFemale ? 0 : 1;
}

}  // namespace vornet
