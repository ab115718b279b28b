#include "src/core/SaveData.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "src/core/GameStores.h"

namespace vornet {

bool SaveData::bSaveData;
SaveData::Flags SaveData::bUnlockFemaleHair;
SaveData::Flags SaveData::bUnlockFemaleMegane;
SaveData::Flags SaveData::bUnlockFemaleUniform;
SaveData::Flags SaveData::bUnlockMaleHair;
SaveData::Flags SaveData::bUnlockMaleMegane;
SaveData::Flags SaveData::bUnlockMaleUniform;
SaveData::Flags SaveData::bClearMission;
std::array<float, SaveData::kEntries> SaveData::fMissionClearTime;
int SaveData::WeponNo;
int SaveData::CostumeNo_Female;
int SaveData::HairNo_Female;
int SaveData::HairColorNo_Female;
int SaveData::FaceNo_Female;
int SaveData::MeganeNo_Female;
int SaveData::HatNo_Female;
int SaveData::BodyNo_Female;
int SaveData::MeganeNo_Male;
int SaveData::HatNo_Male;
int SaveData::BodyNo_Male;
int SaveData::CostumeNo_Male;
int SaveData::FaceNo_Male;
int SaveData::HairNo_Male;
int SaveData::HairColorNo_Male;
int SaveData::GraphicsNo;
int SaveData::LanguageNo;
int SaveData::GenderNo;
bool SaveData::bBgmOffFlag;
bool SaveData::bSeOffFlag;
int SaveData::StudentCostumeNo_Male;
int SaveData::StudentCostumeNo_Female;
int SaveData::GameMode;

namespace {

constexpr const char* kFlagKey = "Vornet2018_SaveData";

struct FlagArray {
    const char* key;
    SaveData::Flags* field;
};
// The stored bool arrays in the order they are written and read.
const FlagArray kFlagArrays[] = {
    {"FemaleHair", &SaveData::bUnlockFemaleHair},
    {"FemaleMegane", &SaveData::bUnlockFemaleMegane},
    {"FemaleUniform", &SaveData::bUnlockFemaleUniform},
    {"MaleHair", &SaveData::bUnlockMaleHair},
    {"MaleMegane", &SaveData::bUnlockMaleMegane},
    {"MaleUniform", &SaveData::bUnlockMaleUniform},
    {"bClearMission", &SaveData::bClearMission},
};

template <class T, class A>
void CopyUpTo64(const std::vector<T>& from, A& to, const char* key) {
    if (from.size() != to.size())
        eng::log::Warn("preferences: '{}' holds {} entries instead of {}; reading what fits", key,
                       from.size(), to.size());
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

}  // namespace

// The fields above take their start values before main() runs.
[[maybe_unused]] const bool kStartValuesSet = (SaveData::ResetForProcessStart(), true);

void SaveData::ResetForProcessStart() {
    bSaveData = false;
    ClearArrays();
    WeponNo = 0;
    CostumeNo_Female = 2;
    HairNo_Female = 0;
    HairColorNo_Female = 0;
    FaceNo_Female = 0;
    MeganeNo_Female = 0;
    HatNo_Female = 8;
    BodyNo_Female = 21;
    MeganeNo_Male = 0;
    HatNo_Male = 8;
    BodyNo_Male = 21;
    CostumeNo_Male = 2;
    FaceNo_Male = 0;
    HairNo_Male = 0;
    HairColorNo_Male = 0;
    GraphicsNo = 1;
    LanguageNo = 1;
    GenderNo = 0;
    bBgmOffFlag = false;
    bSeOffFlag = false;
    StudentCostumeNo_Male = 2;
    StudentCostumeNo_Female = 2;
    GameMode = 0;
}

void SaveData::ClearArrays() {
    for (const auto& a : kFlagArrays)
        a.field->fill(false);
    fMissionClearTime.fill(0.0f);
}

bool SaveData::CheckSaveData() {
    return GameStores::Preferences().GetBool(kFlagKey);
}

void SaveData::OnLoad() {
    auto prefs = GameStores::Preferences();
    auto first = prefs.GetBoolArray(kFlagArrays[0].key);
    if (!first) {
        eng::log::Warn("preferences: '{}' is missing; starting the global progress afresh",
                       kFlagArrays[0].key);
        InitSaveData();
        return;
    }
    CopyUpTo64(*first, *kFlagArrays[0].field, kFlagArrays[0].key);
    for (std::size_t i = 1; i < std::size(kFlagArrays); ++i) {
        if (auto v = prefs.GetBoolArray(kFlagArrays[i].key))
            CopyUpTo64(*v, *kFlagArrays[i].field, kFlagArrays[i].key);
        else
            eng::log::Warn("preferences: '{}' is missing; it stays empty", kFlagArrays[i].key);
    }
    if (auto v = prefs.GetFloatArray("fMissionClearTime"))
        CopyUpTo64(*v, fMissionClearTime, "fMissionClearTime");
    else
        eng::log::Warn("preferences: 'fMissionClearTime' is missing; it stays empty");
}

void SaveData::InitSaveData() {
    ClearArrays();
    OnSave();
}

void SaveData::OnSave() {
    bSaveData = true;
    auto prefs = GameStores::Preferences();
    prefs.SetBool(kFlagKey, true);
    for (const auto& a : kFlagArrays)
        prefs.SetBoolArray(a.key, *a.field);
    prefs.SetFloatArray("fMissionClearTime", fMissionClearTime);
}

void SaveData::Start() {
    ClearArrays();
    if (CheckSaveData()) {
        OnLoad();
        eng::log::Info("preferences: the global progress was read from the store");
    } else {
        InitSaveData();
        eng::log::Info("preferences: first start; a fresh global progress was stored");
    }
    engine().scenes().LoadScene("title");
}

void SaveData::Inspect(eng::Inspector& in) const {
    in.Field("bSaveData", bSaveData);
    in.Field("GameMode", GameMode);
}

}  // namespace vornet
