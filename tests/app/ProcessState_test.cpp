/*
 * Puts values that differ from the start values into static members across the program, makes one
 * reset call, then reads the statics back. Some start values are neither zero nor false, such as 8
 * for HatNo_Female and true for Blood, so a reset that merely cleared everything would fail here.
 * A new process-wide value needs a line on both sides of the call: without the first, the check
 * after it could pass on a value nobody had changed.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "src/audio/BgmManager.h"
#include "src/behaviour/FigureLibrary.h"
#include "src/core/EditCanvas.h"
#include "src/core/GameStores.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/SingleInstance.h"
#include "src/core/VariableMgr.h"
#include "src/day/Clock.h"
#include "src/day/ClockDisp.h"
#include "src/day/GameMgr.h"
#include "src/platform/AdsService.h"
#include "src/platform/DeviceClock.h"
#include "src/platform/ProcessState.h"
#include "src/player/Pad.h"

using namespace vornet;

namespace {
// The reset cannot name this type, which is local to this test, so its check covers SingleInstance
// itself and not a list of known classes.
struct Solo : SingleInstance<Solo> {};
}  // namespace

// The one reset reaches the process-wide values of every layer, with their start values.
TEST(ProcessState, OneResetPutsEveryLayerBackToItsStartValues) {
    // The engine outlives the reset, so its destruction cannot be what empties the handles checked
    // below.
    eng::Engine engine;
    SaveData::HatNo_Female = 3;
    SaveData::bUnlockMaleHair[7] = true;
    SaveData::GameMode = 1;
    SaveManager::Init();
    GameStores::db = eng::store::Database::OpenInMemory();
    VariableMgr::PlayTime = 9;
    VariableMgr::StudentCreateFlag[4] = true;
    VariableMgr::PlayerObj = engine.activeScene().CreateGameObject("Player");
    EditCanvas::Blood = false;
    GameMgr::state = GameMgr::State::Lunch;
    GameMgr::TaskIndex = GameMgr::kTaskGameOver;
    ClockDisp::Hour = 13;
    Clock::MinutesAngle = {0, 0, 90};
    FigureLibrary::Make();
    BgmManager::instance = engine.activeScene().CreateGameObject("Bgm")->AddComponent<BgmManager>();
    AdsService::Subscribe([](const RewardReport&) {});
    DeviceClock::fixed = std::tm{};
    Pad::OnPress_A();
    engine.activeScene().CreateGameObject("Solo")->AddComponent<Solo>();
    // Without this, the last check would also pass if Solo had never been registered.
    ASSERT_TRUE(Solo::Instance(engine));

    ResetForProcessStart();

    EXPECT_EQ(SaveData::HatNo_Female, 8);
    EXPECT_FALSE(SaveData::bUnlockMaleHair[7]);
    EXPECT_EQ(SaveData::GameMode, 0);
    EXPECT_FALSE(SaveManager::m_data);
    EXPECT_FALSE(GameStores::db);
    EXPECT_EQ(VariableMgr::PlayTime, 0);
    EXPECT_FALSE(VariableMgr::StudentCreateFlag[4]);
    EXPECT_FALSE(VariableMgr::PlayerObj);
    EXPECT_TRUE(EditCanvas::Blood);
    EXPECT_EQ(GameMgr::state, GameMgr::State::Morning);
    EXPECT_EQ(GameMgr::TaskIndex, GameMgr::kTaskPlay);
    EXPECT_EQ(ClockDisp::Hour, 0);
    EXPECT_EQ(Clock::MinutesAngle, glm::vec3(0.0f));
    EXPECT_FALSE(FigureLibrary::body);
    EXPECT_FALSE(BgmManager::instance);
    EXPECT_EQ(AdsService::SubscriberCount(), 0u);
    EXPECT_FALSE(DeviceClock::fixed);
    EXPECT_FALSE(Pad::values.bPressA);
    EXPECT_FALSE(Solo::instance) << "every single-instance type is reset too";
}
