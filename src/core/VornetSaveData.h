#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "src/core/QuaternionSim.h"
#include "src/core/Vector3Sim.h"

namespace vornet {

inline constexpr int kSaveEntries = 128;

// One save slot's record. The constructor gives the bare record (zeros, empty texts and
// places) that reading starts from; SaveManager::Init fills in the values of a new game.
struct VornetSaveData {
    template <class T>
    using Entries = std::array<T, kSaveEntries>;
    using Text = std::optional<std::string>;  // none is written as null
    using Place = std::optional<Vector3Sim>;
    using Turn = std::optional<QuaternionSim>;

    int FileVersion = 0;
    Text MaleName;
    Text FemaleName;
    Text SaveDataTime;
    bool bFemale = false;
    bool bSaveData = false;
    int FileNo = 0;
    int ChapterNo = 0;
    int DayCount = 0;
    int DayHour = 0;
    int DayMinute = 0;
    int DayWeather = 0;
    int PlayTime = 0;
    int Score = 0;
    int Money = 0;
    int KillCount = 0;
    int GameOverCount = 0;
    int ClubNo = 0;
    int LoverNo = 0;
    int WeaponNo = 0;
    Place Position;
    Turn Rotation;
    int OtherStudentsUniform_Female = 0;
    int OtherStudentsUniform_Male = 0;
    int Study_Literature = 0;
    int Study_Arts = 0;
    int Study_Physical = 0;
    int Study_Science = 0;
    int Study_Trivia = 0;
    int Male_CostumeNo = 0;
    int Male_HairNo = 0;
    int Male_HairColor = 0;
    int Male_FaceNo = 0;
    int Male_AccHeadNo = 0;
    int Male_AccBodyNo = 0;
    int Male_AccFaceNo = 0;
    int Female_CostumeNo = 0;
    int Female_HairNo = 0;
    int Female_HairColor = 0;
    int Female_FaceNo = 0;
    int Female_AccHeadNo = 0;
    int Female_AccBodyNo = 0;
    int Female_AccFaceNo = 0;
    Entries<int> StudentWeapon{};
    Entries<int> StudentCostumeFemale{};
    Entries<int> StudentCostumeMale{};
    Entries<int> StudentState{};
    Entries<bool> bStudentHomeFlag{};
    Entries<Place> StudentPos{};
    Entries<Turn> StudentRot{};
    Entries<int> Inventory{};
    Entries<int> bAssessment{};
    Entries<bool> bKill{};
    Entries<bool> bErasure{};
    Entries<bool> bMission{};
    Entries<bool> bOrder{};

    // Calls v(name, field) for every field in declaration order; the JSON form, the reader and
    // the console all walk the record through this one list.
    template <class Self, class V>
    static void VisitFields(Self& r, V&& v);

    // The stored form: one JSON object, no white space, keys in declaration order, every
    // character outside 32..126 as a \u escape, whole doubles with ".0".
    std::string ToJson() const;
    // Reads the stored form onto a fresh record. On any error returns none and sets `error`.
    static std::optional<VornetSaveData> FromJson(std::string_view text, std::string& error);

    bool operator==(const VornetSaveData&) const = default;
};

template <class Self, class V>
void VornetSaveData::VisitFields(Self& r, V&& v) {
#define VORNET_FIELD(name) v(#name, r.name)
    VORNET_FIELD(FileVersion);
    VORNET_FIELD(MaleName);
    VORNET_FIELD(FemaleName);
    VORNET_FIELD(SaveDataTime);
    VORNET_FIELD(bFemale);
    VORNET_FIELD(bSaveData);
    VORNET_FIELD(FileNo);
    VORNET_FIELD(ChapterNo);
    VORNET_FIELD(DayCount);
    VORNET_FIELD(DayHour);
    VORNET_FIELD(DayMinute);
    VORNET_FIELD(DayWeather);
    VORNET_FIELD(PlayTime);
    VORNET_FIELD(Score);
    VORNET_FIELD(Money);
    VORNET_FIELD(KillCount);
    VORNET_FIELD(GameOverCount);
    VORNET_FIELD(ClubNo);
    VORNET_FIELD(LoverNo);
    VORNET_FIELD(WeaponNo);
    VORNET_FIELD(Position);
    VORNET_FIELD(Rotation);
    VORNET_FIELD(OtherStudentsUniform_Female);
    VORNET_FIELD(OtherStudentsUniform_Male);
    VORNET_FIELD(Study_Literature);
    VORNET_FIELD(Study_Arts);
    VORNET_FIELD(Study_Physical);
    VORNET_FIELD(Study_Science);
    VORNET_FIELD(Study_Trivia);
    VORNET_FIELD(Male_CostumeNo);
    VORNET_FIELD(Male_HairNo);
    VORNET_FIELD(Male_HairColor);
    VORNET_FIELD(Male_FaceNo);
    VORNET_FIELD(Male_AccHeadNo);
    VORNET_FIELD(Male_AccBodyNo);
    VORNET_FIELD(Male_AccFaceNo);
    VORNET_FIELD(Female_CostumeNo);
    VORNET_FIELD(Female_HairNo);
    VORNET_FIELD(Female_HairColor);
    VORNET_FIELD(Female_FaceNo);
    VORNET_FIELD(Female_AccHeadNo);
    VORNET_FIELD(Female_AccBodyNo);
    VORNET_FIELD(Female_AccFaceNo);
    VORNET_FIELD(StudentWeapon);
    VORNET_FIELD(StudentCostumeFemale);
    VORNET_FIELD(StudentCostumeMale);
    VORNET_FIELD(StudentState);
    VORNET_FIELD(bStudentHomeFlag);
    VORNET_FIELD(StudentPos);
    VORNET_FIELD(StudentRot);
    VORNET_FIELD(Inventory);
    VORNET_FIELD(bAssessment);
    VORNET_FIELD(bKill);
    VORNET_FIELD(bErasure);
    VORNET_FIELD(bMission);
    VORNET_FIELD(bOrder);
#undef VORNET_FIELD
}

}  // namespace vornet
