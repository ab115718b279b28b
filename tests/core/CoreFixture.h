#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "src/core/GameStores.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/platform/DeviceClock.h"
#include "src/platform/ProcessState.h"

// The whole game's process-wide state back at its start, with an empty in-memory
// database and the device clock pinned to 5 March 2024, 09:07.
class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vornet::ResetForProcessStart();
        eng::log::SetConsoleLevel(eng::log::Level::Warning);  // saves log whole records
        vornet::GameStores::db = eng::store::Database::OpenInMemory();
        std::tm t{};
        t.tm_year = 124;
        t.tm_mon = 2;
        t.tm_mday = 5;
        t.tm_hour = 9;
        t.tm_min = 7;
        vornet::DeviceClock::fixed = t;
    }
    void TearDown() override { vornet::ResetForProcessStart(); }
};
