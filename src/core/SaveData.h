#pragma once
#include <array>

#include "engine/core/Component.h"

namespace vornet {

// Global progress and the running game's choices, in process-wide fields. The unlock and
// mission arrays are kept in the preference store; everything else starts afresh at each
// process start (the appearance travels through the save records instead). As a component of
// the scene "logo" it loads or creates the stored part and then opens "title".
class SaveData : public eng::Component {
  public:
    static constexpr int kEntries = 64;
    using Flags = std::array<bool, kEntries>;

    static bool bSaveData;
    static Flags bUnlockFemaleHair;
    static Flags bUnlockFemaleMegane;
    static Flags bUnlockFemaleUniform;
    static Flags bUnlockMaleHair;
    static Flags bUnlockMaleMegane;
    static Flags bUnlockMaleUniform;
    static Flags bClearMission;
    static std::array<float, kEntries> fMissionClearTime;
    static int WeponNo;
    static int CostumeNo_Female;
    static int HairNo_Female;
    static int HairColorNo_Female;
    static int FaceNo_Female;
    static int MeganeNo_Female;
    static int HatNo_Female;
    static int BodyNo_Female;
    static int MeganeNo_Male;
    static int HatNo_Male;
    static int BodyNo_Male;
    static int CostumeNo_Male;
    static int FaceNo_Male;
    static int HairNo_Male;
    static int HairColorNo_Male;
    static int GraphicsNo;
    static int LanguageNo;
    static int GenderNo;
    static bool bBgmOffFlag;
    static bool bSeOffFlag;
    static int StudentCostumeNo_Male;
    static int StudentCostumeNo_Female;
    static int GameMode;  // 0 free, 1 story

    static bool IsStoryMode() { return GameMode != 0; }

    // The stored flag "Vornet2018_SaveData".
    static bool CheckSaveData();
    // Loads the stored arrays; a store without "FemaleHair" is reset with InitSaveData.
    static void OnLoad();
    static void InitSaveData();
    static void OnSave();
    // Clears the eight stored arrays in memory.
    static void ClearArrays();
    // The values every process starts with.
    static void ResetForProcessStart();

    void Start() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
