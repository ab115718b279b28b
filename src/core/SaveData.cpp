/*
 * Keeps the global progress arrays in memory in step with the preference store. Start clears the
 * arrays, then either loads them or writes a fresh set, depending on the stored flag, and only
 * then opens the next scene. Loading and saving both walk one table of key and field pairs, with
 * the mission times handled separately because they are floats. All of it works on the single
 * process-wide state object.
 */
#include "src/core/SaveData.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "src/core/GameStores.h"
#include "src/platform/ProcessState.h"

namespace vornet {

SaveDataState SaveData::processWide;

namespace {

constexpr const char* kFlagKey = "Vornet2018_SaveData";

struct FlagArray {
    const char* key;
    SaveData::Flags* field;
};
// The stored bool arrays in the order they are written and read.
const FlagArray kFlagArrays[] = {
    {"FemaleHair", &SaveData::processWide.bUnlockFemaleHair},
    {"FemaleMegane", &SaveData::processWide.bUnlockFemaleMegane},
    {"FemaleUniform", &SaveData::processWide.bUnlockFemaleUniform},
    {"MaleHair", &SaveData::processWide.bUnlockMaleHair},
    {"MaleMegane", &SaveData::processWide.bUnlockMaleMegane},
    {"MaleUniform", &SaveData::processWide.bUnlockMaleUniform},
    {"bClearMission", &SaveData::processWide.bClearMission},
};

// Copies the overlap only: 70 stored entries fill all 64 and drop 6, while 10 stored entries fill
// 0..9 and leave the rest as they were.
template <class T, class A>
void CopyUpTo64(const std::vector<T>& from, A& to, const char* key) {
    if (from.size() != to.size())
        eng::log::Warn("preferences: '{}' holds {} entries instead of {}; reading what fits", key,
                       from.size(), to.size());
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

}  // namespace

namespace {
// Assigns into the existing object, so the references in the class and the pointers in kFlagArrays
// stay valid.
const ProcessState kReset{[] { SaveData::processWide = {}; }};
}  // namespace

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
    // The first array doubles as the test for a usable store: without it nothing else is read and
    // the defaults are written back.
    auto first = prefs.GetBoolArray(kFlagArrays[0].key);
    if (!first) {
        eng::log::Warn("preferences: '{}' is missing; starting the global progress afresh",
                       kFlagArrays[0].key);
        InitSaveData();
        return;
    }
    CopyUpTo64(*first, *kFlagArrays[0].field, kFlagArrays[0].key);
    // Starts at 1 because entry 0 was copied above.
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
    // CheckSaveData reads this flag at the next start to choose loading over a fresh set.
    prefs.SetBool(kFlagKey, true);
    for (const auto& a : kFlagArrays)
        prefs.SetBoolArray(a.key, *a.field);
    prefs.SetFloatArray("fMissionClearTime", fMissionClearTime);
}

void SaveData::Start() {
    // Must come before loading, which leaves missing or short arrays untouched.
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
