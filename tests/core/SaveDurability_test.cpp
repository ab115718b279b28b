#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "tests/core/CoreFixture.h"
#include "tests/store/TempDir.h"

using namespace vornet;

// A process killed at a random moment while it saves over and over leaves the slot holding a
// whole record every time: the old one or one of the new ones, never a torn one.
TEST_F(CoreTest, KillDuringSaveNeverTearsTheSlot) {
    TempDir dir;
    GameStores::Open(dir.path);
    SaveManager::Init();
    SaveManager::m_data->Money = 0;
    ASSERT_TRUE(SaveManager::Save(3));
    GameStores::db.reset();  // closes the file

    std::mt19937 rng(7);
    int lastMoney = 0;
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::log::SetConsoleEnabled(false);
            GameStores::Open(dir.path);
            for (int i = lastMoney + 1;; ++i) {
                SaveManager::m_data->Money = i;
                SaveManager::m_data->StudentPos[i % 128] = Vector3Sim(i, i, i);
                SaveManager::Save(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        GameStores::Open(dir.path);
        ASSERT_TRUE(SaveManager::Load(3)) << "round " << round;
        const int money = SaveManager::m_data->Money;
        EXPECT_GE(money, lastMoney) << "a committed save was lost";
        if (money > 0) {
            const auto& p = SaveManager::m_data->StudentPos[money % 128];
            EXPECT_EQ(p, Vector3Sim(money, money, money)) << "fields from different saves";
        }
        lastMoney = money;
        GameStores::db.reset();
    }
    EXPECT_GT(lastMoney, 0) << "the child never got a save through";
}
