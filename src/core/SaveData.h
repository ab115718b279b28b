#pragma once
#include <array>

#include "engine/core/Component.h"

namespace vornet {

// SaveData's process-wide fields with their start values. One list: the declarations here,
// the reset (ResetForProcessStart puts back `{}`) and the console's `savedata` (VisitFields).
struct SaveDataState {
    static constexpr int kEntries = 64;
    using Flags = std::array<bool, kEntries>;

    bool bSaveData = false;
    Flags bUnlockFemaleHair{};
    Flags bUnlockFemaleMegane{};
    Flags bUnlockFemaleUniform{};
    Flags bUnlockMaleHair{};
    Flags bUnlockMaleMegane{};
    Flags bUnlockMaleUniform{};
    Flags bClearMission{};
    std::array<float, kEntries> fMissionClearTime{};
    int WeponNo = 0;
    int CostumeNo_Female = 2;
    int HairNo_Female = 0;
    int HairColorNo_Female = 0;
    int FaceNo_Female = 0;
    int MeganeNo_Female = 0;
    int HatNo_Female = 8;
    int BodyNo_Female = 21;
    int MeganeNo_Male = 0;
    int HatNo_Male = 8;
    int BodyNo_Male = 21;
    int CostumeNo_Male = 2;
    int FaceNo_Male = 0;
    int HairNo_Male = 0;
    int HairColorNo_Male = 0;
    int GraphicsNo = 1;
    int LanguageNo = 1;
    int GenderNo = 0;
    bool bBgmOffFlag = false;
    bool bSeOffFlag = false;
    int StudentCostumeNo_Male = 2;
    int StudentCostumeNo_Female = 2;
    int GameMode = 0;  // 0 free, 1 story

    template <class Self, class V>
    static void VisitFields(Self& s, V&& v);
};

template <class Self, class V>
void SaveDataState::VisitFields(Self& s, V&& v) {
#define VORNET_FIELD(name) v(#name, s.name)
    VORNET_FIELD(bSaveData);
    VORNET_FIELD(bUnlockFemaleHair);
    VORNET_FIELD(bUnlockFemaleMegane);
    VORNET_FIELD(bUnlockFemaleUniform);
    VORNET_FIELD(bUnlockMaleHair);
    VORNET_FIELD(bUnlockMaleMegane);
    VORNET_FIELD(bUnlockMaleUniform);
    VORNET_FIELD(bClearMission);
    VORNET_FIELD(fMissionClearTime);
    VORNET_FIELD(WeponNo);
    VORNET_FIELD(CostumeNo_Female);
    VORNET_FIELD(HairNo_Female);
    VORNET_FIELD(HairColorNo_Female);
    VORNET_FIELD(FaceNo_Female);
    VORNET_FIELD(MeganeNo_Female);
    VORNET_FIELD(HatNo_Female);
    VORNET_FIELD(BodyNo_Female);
    VORNET_FIELD(MeganeNo_Male);
    VORNET_FIELD(HatNo_Male);
    VORNET_FIELD(BodyNo_Male);
    VORNET_FIELD(CostumeNo_Male);
    VORNET_FIELD(FaceNo_Male);
    VORNET_FIELD(HairNo_Male);
    VORNET_FIELD(HairColorNo_Male);
    VORNET_FIELD(GraphicsNo);
    VORNET_FIELD(LanguageNo);
    VORNET_FIELD(GenderNo);
    VORNET_FIELD(bBgmOffFlag);
    VORNET_FIELD(bSeOffFlag);
    VORNET_FIELD(StudentCostumeNo_Male);
    VORNET_FIELD(StudentCostumeNo_Female);
    VORNET_FIELD(GameMode);
#undef VORNET_FIELD
}

// Global progress and the running game's choices, in process-wide fields. The unlock and
// mission arrays are kept in the preference store; everything else starts afresh at each
// process start (the appearance travels through the save records instead). As a component of
// the scene "logo" it loads or creates the stored part and then opens "title".
class SaveData : public eng::Component {
  public:
    static constexpr int kEntries = SaveDataState::kEntries;
    using Flags = SaveDataState::Flags;

    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static SaveDataState processWide;
    static inline bool& bSaveData = processWide.bSaveData;
    static inline Flags& bUnlockFemaleHair = processWide.bUnlockFemaleHair;
    static inline Flags& bUnlockFemaleMegane = processWide.bUnlockFemaleMegane;
    static inline Flags& bUnlockFemaleUniform = processWide.bUnlockFemaleUniform;
    static inline Flags& bUnlockMaleHair = processWide.bUnlockMaleHair;
    static inline Flags& bUnlockMaleMegane = processWide.bUnlockMaleMegane;
    static inline Flags& bUnlockMaleUniform = processWide.bUnlockMaleUniform;
    static inline Flags& bClearMission = processWide.bClearMission;
    static inline std::array<float, kEntries>& fMissionClearTime = processWide.fMissionClearTime;
    static inline int& WeponNo = processWide.WeponNo;
    static inline int& CostumeNo_Female = processWide.CostumeNo_Female;
    static inline int& HairNo_Female = processWide.HairNo_Female;
    static inline int& HairColorNo_Female = processWide.HairColorNo_Female;
    static inline int& FaceNo_Female = processWide.FaceNo_Female;
    static inline int& MeganeNo_Female = processWide.MeganeNo_Female;
    static inline int& HatNo_Female = processWide.HatNo_Female;
    static inline int& BodyNo_Female = processWide.BodyNo_Female;
    static inline int& MeganeNo_Male = processWide.MeganeNo_Male;
    static inline int& HatNo_Male = processWide.HatNo_Male;
    static inline int& BodyNo_Male = processWide.BodyNo_Male;
    static inline int& CostumeNo_Male = processWide.CostumeNo_Male;
    static inline int& FaceNo_Male = processWide.FaceNo_Male;
    static inline int& HairNo_Male = processWide.HairNo_Male;
    static inline int& HairColorNo_Male = processWide.HairColorNo_Male;
    static inline int& GraphicsNo = processWide.GraphicsNo;
    static inline int& LanguageNo = processWide.LanguageNo;
    static inline int& GenderNo = processWide.GenderNo;
    static inline bool& bBgmOffFlag = processWide.bBgmOffFlag;
    static inline bool& bSeOffFlag = processWide.bSeOffFlag;
    static inline int& StudentCostumeNo_Male = processWide.StudentCostumeNo_Male;
    static inline int& StudentCostumeNo_Female = processWide.StudentCostumeNo_Female;
    static inline int& GameMode = processWide.GameMode;

    static bool IsStoryMode() { return GameMode != 0; }

    // The stored flag "Vornet2018_SaveData".
    static bool CheckSaveData();
    // Loads the stored arrays; a store without "FemaleHair" is reset with InitSaveData.
    static void OnLoad();
    static void InitSaveData();
    static void OnSave();
    // Clears the eight stored arrays in memory.
    static void ClearArrays();

    void Start() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
