/*
 * Holds the one current record in memory and moves it between there and the numbered slots of the
 * settings store as JSON. Init builds a new record from fixed values and the looks chosen in
 * SaveData; Load replaces it from a slot. Save picks a slot and stamps it into the record, while
 * OnGameSave reuses the number already there, and both end in Write. A record has to exist before
 * either can store anything.
 */
#include "src/core/SaveManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "src/core/GameStores.h"
#include "src/core/SaveData.h"
#include "src/platform/DeviceClock.h"
#include "src/platform/ProcessState.h"

namespace vornet {

SaveManagerState SaveManager::processWide;
namespace {
// After a reset there is no current record until Init or Load makes one.
const ProcessState kReset{[] { SaveManager::processWide = {}; }};
}  // namespace

namespace {

// The rotation is raw components, not degrees: (0, 180, 0, 0) is normalised later to a half turn,
// and four zeros mean no turn.
struct StartPlace {
    float x, y, z;  // single precision on purpose: the stored doubles are these floats widened
    float rx, ry, rz, rw;
};
// The places characters start from before their first save, by index mod 15.
constexpr StartPlace kStartPlaces[15] = {
    {40.6f, 0.6800004f, -183.38f, 0, 0, 0, 0},    {-145.56f, 0.6800004f, -182.79f, 0, 0, 0, 0},
    {-16.66f, 6.21f, 108.76f, 0, 180, 0, 0},      {51.6f, 6.28f, 89.3f, 0, -90, 0, 0},
    {-134.75f, 0.6800004f, 89.62f, 0, 90, 0, 0},  {42.85f, 0.6800004f, -183.38f, 0, 0, 0, 0},
    {38.24f, 0.6800004f, -183.38f, 0, 0, 0, 0},   {-143.47f, 0.6800004f, -182.79f, 0, 0, 0, 0},
    {-147.76f, 0.6800004f, -182.79f, 0, 0, 0, 0}, {-14.4f, 6.21f, 108.76f, 0, 180, 0, 0},
    {-18.47f, 6.21f, 108.76f, 0, 180, 0, 0},      {51.6f, 6.28f, 91.32f, 0, -90, 0, 0},
    {51.6f, 6.28f, 87.59f, 0, -90, 0, 0},         {-134.75f, 0.6800004f, 87.49f, 0, 90, 0, 0},
    {-134.75f, 0.6800004f, 91.82f, 0, 90, 0, 0},
};

// Refuses negative numbers only; a slot above the 0..9 the screen offers passes.
bool ValidSlot(int no, const char* what) {
    if (no >= 0) return true;
    eng::log::Warn("save slots: {} of slot {} refused: slot numbers start at 0", what, no);
    return false;
}

}  // namespace

Vector3Sim SaveManager::DefaultStudentPos(int i) {
    // C++ remainders keep the sign, so 15 is added and the remainder taken again: -1 gives -1,
    // then 14, and 17 gives 2, so the index stays in 0..14.
    const auto& p = kStartPlaces[((i % 15) + 15) % 15];
    return {p.x, p.y, p.z};
}

QuaternionSim SaveManager::DefaultStudentRot(int i) {
    const auto& p = kStartPlaces[((i % 15) + 15) % 15];
    return {p.rx, p.ry, p.rz, p.rw};
}

// Discards any current record and builds the new one in memory only; nothing reaches the store
// until a save.
void SaveManager::Init() {
    m_data.emplace();
    VornetSaveData& d = *m_data;
    d.FileVersion = 1;
    d.MaleName = "Yamamoto";
    d.FemaleName = "Yamada";
    d.bFemale = true;
    d.bSaveData = false;
    d.ChapterNo = 1;
    d.PlayTime = 0;
    d.Score = 0;
    d.Money = 10000;
    d.ClubNo = 0;
    d.DayCount = 1;
    d.DayHour = 7;
    d.DayMinute = 0;
    d.DayWeather = 0;
    // Needs the record emplaced above, as it returns without effect when there is none.
    SetTimeData();
    d.OtherStudentsUniform_Female = 1;
    d.OtherStudentsUniform_Male = 1;
    // The looks come from SaveData's process-wide fields, so they must be set before Init.
    // SetDataFromSaveData copies the same fourteen values the other way.
    d.Female_HairColor = SaveData::HairColorNo_Female;
    d.Female_AccBodyNo = SaveData::BodyNo_Female;
    d.Female_AccHeadNo = SaveData::HatNo_Female;
    d.Female_AccFaceNo = SaveData::MeganeNo_Female;
    d.Female_CostumeNo = SaveData::CostumeNo_Female;
    d.Female_FaceNo = SaveData::FaceNo_Female;
    d.Female_HairNo = SaveData::HairNo_Female;
    d.Male_HairColor = SaveData::HairColorNo_Male;
    d.Male_AccBodyNo = SaveData::BodyNo_Male;
    d.Male_AccHeadNo = SaveData::HatNo_Male;
    d.Male_AccFaceNo = SaveData::MeganeNo_Male;
    d.Male_CostumeNo = SaveData::CostumeNo_Male;
    d.Male_FaceNo = SaveData::FaceNo_Male;
    d.Male_HairNo = SaveData::HairNo_Male;
    d.Position = Vector3Sim(-42.0f, 1.4f, 46.0f);
    d.LoverNo = 26;
    d.Rotation = QuaternionSim(0, 180, 0, 0);
    d.Study_Literature = d.Study_Arts = d.Study_Physical = d.Study_Science = d.Study_Trivia = 5;
    // Story mode starts with the home flag set for all the entries, free mode with none.
    const bool story = SaveData::IsStoryMode();
    for (int i = 0; i < kSaveEntries; ++i) {
        d.bStudentHomeFlag[i] = story;
        d.StudentState[i] = 0;
        d.StudentCostumeFemale[i] = 0;
        d.StudentCostumeMale[i] = 0;
        d.StudentWeapon[i] = 1;
        d.bErasure[i] = false;
        d.Inventory[i] = 0;
        d.bAssessment[i] = 0;
        d.bKill[i] = false;
        d.bMission[i] = false;
        d.StudentPos[i] = DefaultStudentPos(i);
        d.StudentRot[i] = DefaultStudentRot(i);
    }
    eng::log::Info("Init SaveManager");
}

void SaveManager::SetTimeData() {
    if (!m_data) return;
    const std::tm t = DeviceClock::LocalNow();
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Numbers are not padded:
    // year 118, month 3, day 9 at 7:05 gives "2018/4/9  7:5".
    m_data->SaveDataTime = fmt::format("{}/{}/{}  {}:{}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                                       t.tm_hour, t.tm_min);
}

bool SaveManager::IsGameFile(int no) {
    return no >= 0 && GameStores::Settings().Has(SlotKey(no));
}

bool SaveManager::Load(int no) {
    if (!ValidSlot(no, "loading")) return false;
    auto text = GameStores::Settings().Get(SlotKey(no));
    if (!text) {
        eng::log::Warn("save slots: loading slot {} failed: the slot is empty", no);
        return false;
    }
    std::string error;
    auto record = VornetSaveData::FromJson(*text, error);
    if (!record) {
        eng::log::Error("save slots: loading slot {} failed: {}; the current record is kept", no,
                        error);
        return false;
    }
    // The slot number read from wins over the FileNo inside the JSON, so a later OnGameSave writes
    // back to this slot.
    record->FileNo = no;
    // The only assignment to the current record here, reached after parsing succeeded, which is
    // how each failure above leaves the old one intact.
    m_data = std::move(*record);
    return true;
}

// Dereferences m_data unchecked, so callers must first make sure a record exists, as Save and
// OnGameSave do.
bool SaveManager::Write(int no) {
    const std::string json = m_data->ToJson();
    eng::log::Info("数据:data{}:{}", no, json);
    if (GameStores::Settings().Set(SlotKey(no), json)) return true;
    eng::log::Error("save slots: slot {} was not saved{}", no,
                    GameStores::Db().keeps() ? "" : ": " + GameStores::Db().problem());
    return false;
}

bool SaveManager::Save(int no) {
    if (!ValidSlot(no, "saving")) return false;
    if (!m_data) {
        eng::log::Warn("save slots: nothing to save in slot {}: there is no current record", no);
        return false;
    }
    // Set before writing so the stored JSON carries it; it stays changed even if the write fails.
    m_data->FileNo = no;
    return Write(no);
}

bool SaveManager::OnGameSave() {
    if (!m_data) {
        eng::log::Warn("save slots: nothing to save: there is no current record");
        return false;
    }
    if (!ValidSlot(m_data->FileNo, "saving")) return false;
    return Write(m_data->FileNo);
}

bool SaveManager::RemoveGameFile(int no) {
    if (!ValidSlot(no, "deleting")) return false;
    // Leaves the current record alone, so a game loaded from this slot can still be saved again.
    return GameStores::Settings().Remove(SlotKey(no));
}

}  // namespace vornet
