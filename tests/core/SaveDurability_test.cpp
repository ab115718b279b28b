#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "tests/core/CoreFixture.h"
#include "tests/store/Child.h"
#include "tests/store/TempDir.h"

using namespace vornet;

namespace {

// Reads whole ints from a pipe until it is closed or `wanted` have arrived.
std::vector<int> ReadInts(int fd, std::size_t wanted = SIZE_MAX) {
    std::vector<int> out;
    int v = 0;
    while (out.size() < wanted && read(fd, &v, sizeof v) == sizeof v)
        out.push_back(v);
    return out;
}

constexpr std::size_t kNameLength = 30000;
char NameLetter(int save) {
    return static_cast<char>('a' + save % 26);
}

void Report(int fd, int v) {
    if (write(fd, &v, sizeof v) != sizeof v) _exit(4);
}

}  // namespace

// A process killed at a random moment while it saves over and over leaves the slot holding a
// whole record every time: the last one it was told was stored, or a later one, never a torn
// one. The child reports every committed save through a pipe, and the kill moment is drawn
// only after the first one, so a slow or loaded machine still kills in the middle of saving.
// The moments are fresh each run; VORNET_KILL_SEED repeats a run.
TEST_F(CoreTest, KillDuringSaveNeverTearsTheSlot) {
    TempDir dir;
    GameStores::Open(dir.path);
    SaveManager::Init();
    SaveManager::m_data->Money = 0;
    ASSERT_TRUE(SaveManager::Save(3));
    GameStores::db.reset();  // closes the file

    const char* fixed = std::getenv("VORNET_KILL_SEED");
    const unsigned seed =
        fixed ? unsigned(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    std::cout << "kill moments from seed " << seed << " (VORNET_KILL_SEED)\n";
    SCOPED_TRACE("VORNET_KILL_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);

    int lastMoney = 0;
    for (int round = 0; round < 300; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            eng::log::SetConsoleEnabled(false);
            GameStores::Open(dir.path);
            for (int i = lastMoney + 1;; ++i) {
                SaveManager::m_data->Money = i;
                SaveManager::m_data->StudentPos[i % 128] = Vector3Sim(i, i, i);
                // A long name spreads each record over many pages, so that a store that
                // writes them in place without a journal gets caught between two of them.
                SaveManager::m_data->MaleName = std::string(kNameLength, NameLetter(i));
                if (SaveManager::Save(3)) Report(fds[1], i);
            }
        }
        close(fds[1]);
        const auto first = ReadInts(fds[0], 1);
        if (first.empty()) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            close(fds[0]);
            FAIL() << "round " << round << ": the child never stored a save";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto rest = ReadInts(fds[0]);
        close(fds[0]);
        const int committed = rest.empty() ? first.front() : rest.back();

        GameStores::Open(dir.path);
        ASSERT_TRUE(SaveManager::Load(3)) << "round " << round << ": the slot is torn";
        const int money = SaveManager::m_data->Money;
        ASSERT_GE(money, committed) << "round " << round << ": a committed save was lost";
        const auto& p = SaveManager::m_data->StudentPos[money % 128];
        ASSERT_EQ(p, Vector3Sim(money, money, money))
            << "round " << round << ": fields from different saves";
        EXPECT_EQ(SaveManager::m_data->MaleName,
                  money ? std::string(kNameLength, NameLetter(money)) : "Yamamoto")
            << "round " << round << ": the name comes from another save";
        lastMoney = money;
        GameStores::db.reset();
    }
}

// Two copies of the game on one data folder share the file: both start at the same moment,
// each saves its own slots over and over, and every save answered as stored is there afterwards
// with the value last answered. Half the rounds start on a fresh folder, half on a file left in
// rollback-journal mode (which the first copy to open switches to WAL while the other waits).
TEST_F(CoreTest, TwoProcessesOnOneFolderNeverLoseASlot) {
    constexpr int kSaves = 30;
    for (int round = 0; round < 6; ++round) {
        TempDir dir;
        if (round % 2) {
            sqlite3* old = nullptr;
            ASSERT_EQ(sqlite3_open((dir.path / "vornet.db").c_str(), &old), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(old,
                                   "PRAGMA journal_mode=DELETE;"
                                   "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value "
                                   "TEXT NOT NULL);",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(old);
        }
        int go[2], answers[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(answers), 0);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                close(go[1]);
                close(answers[0]);
                eng::log::SetConsoleEnabled(false);
                char start;
                if (read(go[0], &start, 1) < 0) _exit(5);
                GameStores::Open(dir.path);
                SaveManager::Init();
                for (int k = 0; k < kSaves; ++k) {
                    const int slot = c * 5 + k % 5;
                    SaveManager::m_data->Money = k + 1;
                    if (SaveManager::Save(slot)) Report(answers[1], slot * 1000 + k + 1);
                }
                _exit(0);
            }
        }
        close(go[0]);
        close(answers[1]);
        close(go[1]);                 // both children start now
        std::map<int, int> answered;  // slot -> money last answered as stored
        for (int v : ReadInts(answers[0]))
            answered[v / 1000] = v % 1000;
        close(answers[0]);
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        EXPECT_EQ(answered.size(), 10u) << "round " << round << ": saves refused";
        GameStores::Open(dir.path);
        for (auto [slot, money] : answered) {
            ASSERT_TRUE(SaveManager::Load(slot)) << "round " << round << ": slot " << slot;
            EXPECT_EQ(SaveManager::m_data->Money, money) << "round " << round << ": slot " << slot;
        }
        GameStores::db.reset();
    }
}

// Where the store cannot keep anything, no save is answered as stored; where it can read but
// not write, the stored slots still open.
TEST_F(CoreTest, SavesThatAreNotKeptAreNeverAnsweredAsStored) {
    TempDir dir;
    const auto notAFolder = dir.path / "a-file";
    { std::ofstream(notAFolder) << "x"; }
    GameStores::Open(notAFolder);
    SaveManager::Init();
    const auto mark = eng::log::LastSeq();
    EXPECT_FALSE(SaveManager::Save(3));
    EXPECT_TRUE(eng::log::ContainsSince(mark, "slot 3 was not saved"));
    EXPECT_FALSE(SaveManager::IsGameFile(3));

    const std::string report = InChild(
        [] {
            ChildChecks check;
            eng::log::SetConsoleEnabled(false);
            char templ[] = "/tmp/vornet-ro-XXXXXX";
            const std::filesystem::path folder = mkdtemp(templ);
            GameStores::Open(folder);
            SaveManager::Init();
            SaveManager::m_data->Money = 4321;
            check(SaveManager::Save(2), "writable folder: not saved");
            GameStores::db.reset();
            std::filesystem::permissions(folder, std::filesystem::perms(0555));
            GameStores::Open(folder);
            SaveManager::Init();
            check(SaveManager::IsGameFile(2), "read-only folder: the slot reads as empty");
            check(SaveManager::Load(2) && SaveManager::m_data->Money == 4321,
                  "read-only folder: the slot does not load");
            check(!SaveManager::Save(2), "read-only folder: a save answered as stored");
            check(!SaveManager::RemoveGameFile(2), "read-only folder: a removal answered");
            GameStores::db.reset();
            std::filesystem::permissions(folder, std::filesystem::perms(0755));
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
            return check.report;
        },
        true);
    if (report == "skip") GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(report, "");
}
