/*
 * Starts the game from the logo scene through to the title scene against a temporary data folder,
 * then compares the static SaveData fields with the stored preferences. One test starts twice on
 * the same folder to separate what is kept from what returns to its default. The other writes
 * incomplete or wrongly sized preferences and calls the load directly. SaveData is shared static
 * state, so memory has to be reset or overwritten before a load for its result to mean anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "src/scenes/LogoScene.h"
#include "src/scenes/TitleScene.h"
#include "tests/core/CoreFixture.h"
#include "tests/store/TempDir.h"

using namespace vornet;

namespace {

// A run of the game from its start scene against the data folder `dir`.
void StartGame(const std::filesystem::path& dir) {
    // SaveData outlives the engine, so the statics are reset before the folder is opened; without
    // this a second start could pass on values still in memory.
    vornet::ResetForProcessStart();
    GameStores::Open(dir);
    eng::Engine engine;
    scenes::RegisterLogoScene(engine);
    scenes::RegisterTitleScene(engine);
    ASSERT_TRUE(engine.OpenSceneNow("logo"));
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(engine.scenes().activeSceneName(), "title");
}

}  // namespace

using GlobalProgress = CoreTest;

TEST_F(GlobalProgress, FirstStartStoresEmptyArraysAndUnlocksSurviveARestart) {
    TempDir dir;
    StartGame(dir.path);
    auto prefs = GameStores::Preferences();
    EXPECT_TRUE(SaveData::CheckSaveData());
    EXPECT_TRUE(SaveData::bSaveData);
    for (const char* key : {"FemaleHair", "FemaleMegane", "FemaleUniform", "MaleHair", "MaleMegane",
                            "MaleUniform", "bClearMission"})
        EXPECT_EQ(prefs.GetBoolArray(key), std::vector<bool>(64, false)) << key;
    EXPECT_EQ(prefs.GetFloatArray("fMissionClearTime"), std::vector<float>(64, 0.0f));

    // An unlock is stored; an option is not.
    SaveData::bUnlockMaleMegane[5] = true;
    SaveData::fMissionClearTime[2] = 12.5f;
    SaveData::OnSave();
    SaveData::GraphicsNo = 2;
    StartGame(dir.path);
    EXPECT_TRUE(SaveData::bUnlockMaleMegane[5]);
    EXPECT_FALSE(SaveData::bUnlockMaleMegane[4]);
    EXPECT_EQ(SaveData::fMissionClearTime[2], 12.5f);
    EXPECT_EQ(SaveData::GraphicsNo, 1);
}

TEST_F(GlobalProgress, DamagedOrPartialStoresAreRepaired) {
    auto prefs = GameStores::Preferences();
    // The flag without "FemaleHair": everything is reset and stored again.
    std::array<bool, 64> all{};
    all.fill(true);
    prefs.SetBool("Vornet2018_SaveData", true);
    prefs.SetBoolArray("MaleHair", all);
    // Memory is set to true as well as the store, so the false read below can come only from
    // OnLoad.
    SaveData::bUnlockMaleHair.fill(true);
    SaveData::OnLoad();
    EXPECT_FALSE(SaveData::bUnlockMaleHair[0]);
    EXPECT_EQ(prefs.GetBoolArray("FemaleHair"), std::vector<bool>(64, false));
    EXPECT_EQ(prefs.GetBoolArray("MaleHair"), std::vector<bool>(64, false));

    // Arrays of the wrong length are read up to 64 entries; the rest stay clear.
    std::array<bool, 10> shortArray{};
    shortArray.fill(true);
    std::array<bool, 100> longArray{};
    longArray.fill(true);
    prefs.SetBoolArray("FemaleHair", shortArray);
    prefs.SetBoolArray("FemaleUniform", longArray);
    // Clearing first means that entry 9 is true because it was loaded, and entry 10 shows where
    // the ten stored values end.
    SaveData::ClearArrays();
    SaveData::OnLoad();
    EXPECT_TRUE(SaveData::bUnlockFemaleHair[9]);
    EXPECT_FALSE(SaveData::bUnlockFemaleHair[10]);
    EXPECT_TRUE(SaveData::bUnlockFemaleUniform[63]);
}
