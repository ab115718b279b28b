/*
 * Tests the SQLite-backed stores from plain round trips to files that are damaged, locked,
 * unreadable or impossible to write. Helpers fill three known slots, read them back as one string
 * and count files moved aside, so a failure case can show that nothing was lost or renamed.
 * Opening yields a database object even when the file cannot be used, and its access level and the
 * answers of Set and Remove tell whether anything is kept. Cases that change user or process
 * limits run in a forked child and report back as text, since such changes would otherwise affect
 * the tests that follow.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>

#include <array>
#include <csignal>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/Database.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SettingsStore.h"
#include "tests/store/Child.h"
#include "tests/store/TempDir.h"

using namespace eng::store;

TEST(SettingsStore, KeepsTextsAcrossReopenAndTakesKeysLiterally) {
    TempDir dir;
    const auto file = dir.path / "vornet.db";
    // Keys that would change a spliced statement must be plain keys.
    const std::string nasty = "data1'; DROP TABLE settings; --";
    {
        // Lives in its own block so that the connection is closed before the second open, which
        // then has to read from the file.
        auto db = Database::Open(file);
        ASSERT_FALSE(db->inMemory());
        SettingsStore s(*db);
        EXPECT_FALSE(s.Has("data1"));
        EXPECT_FALSE(s.Get("data1"));
        EXPECT_TRUE(s.Set("data1", "{\"a\":1}"));
        EXPECT_TRUE(s.Set("data1", "second"));  // overwrite
        EXPECT_TRUE(s.Set(nasty, "x"));
        // An empty text is a stored value, not a missing one: after the reopen Has is true and Get
        // gives an empty string.
        EXPECT_TRUE(s.Set("empty", ""));
        EXPECT_TRUE(s.Set("data2", "gone"));
        EXPECT_TRUE(s.Remove("data2"));
        // Remove answers whether the removal went through, not whether a row existed, so an
        // unknown key also gives true.
        EXPECT_TRUE(s.Remove("never-there"));
    }
    auto db = Database::Open(file);
    SettingsStore s(*db);
    EXPECT_EQ(s.Get("data1"), "second");
    EXPECT_EQ(s.Get(nasty), "x");
    EXPECT_EQ(s.Get("empty"), "");
    EXPECT_TRUE(s.Has("empty"));
    EXPECT_FALSE(s.Has("data2"));
}

TEST(Database, BrokenFileIsMovedAsideAndAFreshOneStarts) {
    TempDir dir;
    const auto file = dir.path / "vornet.db";
    {
        std::ofstream f(file, std::ios::binary);
        // SQLite recognises a database by fixed bytes at the start of its header. This text lacks
        // them, so the file is rejected as not a database instead of being treated as busy or
        // unreadable.
        f << "this is not a database, just some bytes that a crash or a tool left here\n";
        for (int i = 0; i < 200; ++i)
            f << "garbage ";
    }
    // Log checks count from this mark, so a message left by an earlier test cannot satisfy them.
    const auto mark = eng::log::LastSeq();
    auto db = Database::Open(file);
    ASSERT_FALSE(db->inMemory());
    SettingsStore s(*db);
    EXPECT_TRUE(s.Set("data0", "fresh"));
    EXPECT_EQ(s.Get("data0"), "fresh");
    EXPECT_TRUE(eng::log::ContainsSince(mark, "moved it to"));
    EXPECT_TRUE(eng::log::ContainsSince(mark, file.string()));
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        if (e.path().filename().string().starts_with("vornet.db.broken-")) ++aside;
    EXPECT_EQ(aside, 1);
}

TEST(Database, UnopenablePlaceKeepsNothingAndSaysSo) {
    TempDir dir;
    // A file in a folder that does not exist: nothing to read, nowhere to write.
    const auto file = dir.path / "sub" / "missing" / "vornet.db";
    const auto mark = eng::log::LastSeq();
    auto db = Database::Open(file);
    EXPECT_EQ(db->access(), Access::None);
    SettingsStore s(*db);
    EXPECT_FALSE(s.Set("k", "v"));
    EXPECT_FALSE(s.Get("k"));
    EXPECT_TRUE(eng::log::ContainsSince(mark, "saves will not be kept"));
}

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A store file holding "record 0" .. "record 2" in slots data0 .. data2.
void MakeSlots(const fs::path& file) {
    auto db = Database::Open(file);
    SettingsStore s(*db);
    for (int i = 0; i < 3; ++i)
        s.Set("data" + std::to_string(i), "record " + std::to_string(i));
}

int MovedAside(const fs::path& dir) {
    int n = 0;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range and the count stays
    // 0 instead of an exception.
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().find(".broken-") != std::string::npos) ++n;
    return n;
}

// A lost slot appears as "(missing)" in its place, so one comparison with kAllSlots covers
// presence, content and order.
std::string AllSlots(Database& db) {
    SettingsStore s(db);
    std::string out;
    for (int i = 0; i < 3; ++i)
        out += s.Get("data" + std::to_string(i)).value_or("(missing)") + ";";
    return out;
}

const std::string kAllSlots = "record 0;record 1;record 2;";

}  // namespace

// Another program holds the file in exclusive locking mode (as a database tool can): an open
// waits for it, and when it does not let go the file and its live -wal stay untouched.
TEST(Database, FileHeldByAnotherConnectionIsWaitedForAndNeverMovedAside) {
    TempDir dir;
    const auto file = dir.path / "vornet.db";
    MakeSlots(file);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "INSERT INTO settings VALUES('data9', 'holder');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Read after the holder's insert, so any later difference would come from the failed open and
    // not from the holder.
    const std::string before = Bytes(file);

    const auto mark = eng::log::LastSeq();
    {
        auto db = Database::Open(file, {200});
        EXPECT_FALSE(db->keeps());
        EXPECT_FALSE(SettingsStore(*db).Set("data0", "lost"));
        EXPECT_TRUE(eng::log::ContainsSince(mark, "saves will not be kept"));
    }
    EXPECT_EQ(Bytes(file), before);
    EXPECT_TRUE(fs::exists(fs::path(file.string() + "-wal")));
    EXPECT_EQ(MovedAside(dir.path), 0);

    // Held for a moment only: the open waits and gets the whole file.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    });
    auto db = Database::Open(file, {5000});
    release.join();
    EXPECT_EQ(db->access(), Access::ReadWrite);
    EXPECT_EQ(AllSlots(*db), kAllSlots);
    EXPECT_EQ(SettingsStore(*db).Get("data9"), "holder");
}

// Without write permission the slots still read; without read permission nothing is touched.
// Either way no write is answered as stored.
TEST(Database, PermissionsNeverHideOrMoveTheSlots) {
    const std::string report = InChild(
        [] {
            // A failed gtest check in a forked child would not reach the parent's results, so
            // failures are collected as text and compared there.
            ChildChecks check;
            char templ[] = "/tmp/vornet-perm-XXXXXX";
            // Created inside the child, after the change of user, so that the folder and file
            // belong to the user who must change their permissions.
            const fs::path dir = mkdtemp(templ);
            const fs::path file = dir / "vornet.db";
            MakeSlots(file);
            struct Case {
                const char* what;
                fs::perms folder, file;
                Access access;
            };
            const Case cases[] = {
                {"read-only folder", fs::perms(0555), fs::perms(0644), Access::ReadOnly},
                {"read-only file", fs::perms(0755), fs::perms(0444), Access::ReadOnly},
                {"unreadable file", fs::perms(0755), fs::perms(0), Access::None},
            };
            for (const Case& c : cases) {
                fs::permissions(file, c.file);
                fs::permissions(dir, c.folder);
                {
                    auto db = Database::Open(file, {500});
                    check(db->access() == c.access, std::string(c.what) + ": wrong access");
                    if (c.access == Access::ReadOnly)
                        check(AllSlots(*db) == kAllSlots, std::string(c.what) + ": slots hidden");
                    check(!SettingsStore(*db).Set("data0", "lost"),
                          std::string(c.what) + ": a write answered as stored");
                    check(!SettingsStore(*db).Remove("data1"),
                          std::string(c.what) + ": a removal answered as done");
                }
                // Write access returns only after the block above has closed its database. The
                // reopen below then checks the slots under normal permissions, and the next case
                // starts from the same state.
                fs::permissions(dir, fs::perms(0755));
                fs::permissions(file, fs::perms(0644));
                check(MovedAside(dir) == 0, std::string(c.what) + ": the file was moved aside");
                auto db = Database::Open(file);
                check(AllSlots(*db) == kAllSlots, std::string(c.what) + ": slots lost");
            }
            std::error_code ec;
            fs::remove_all(dir, ec);
            return check.report;
        },
        true);
    if (report == "skip") GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(report, "");
}

// A full disk (here a file size limit, which fails writes the same way) at start and during a
// save: the file is kept as it is, no write is answered as stored, and once space returns
// every slot loads.
TEST(Database, FullDiskKeepsTheFileAndEverySlot) {
    TempDir dir;
    const auto file = dir.path / "vornet.db";
    MakeSlots(file);
    const std::string report = InChild([file] {
        ChildChecks check;
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored the write just fails, and the store sees an error like that of a full
        // disk.
        signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit drops to 0. The hard limit stays unlimited, because an unprivileged
        // process may raise its soft limit again but never above the hard one.
        rlimit full{0, RLIM_INFINITY}, roomy{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &full);
        {
            auto db = Database::Open(file, {500});
            check(!db->keeps(), "full at start: answered as writable");
            check(!SettingsStore(*db).Set("data0", "lost"), "full at start: write answered");
        }
        setrlimit(RLIMIT_FSIZE, &roomy);
        auto db = Database::Open(file, {500});
        check(db->keeps(), "room again: not writable");
        setrlimit(RLIMIT_FSIZE, &full);
        check(!SettingsStore(*db).Set("data1", std::string(200000, 'x')),
              "full during a save: write answered");
        // Read through the same connection after the failed save: data1 must still be "record 1",
        // so the failed write has to be undone completely.
        check(AllSlots(*db) == kAllSlots, "full during a save: a slot changed");
        return check.report;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(MovedAside(dir.path), 0);
    auto db = Database::Open(file);
    EXPECT_EQ(db->access(), Access::ReadWrite);
    EXPECT_EQ(AllSlots(*db), kAllSlots);
}

TEST(PreferenceStore, MissingAndMistypedKeysReadAsAbsent) {
    auto db = Database::OpenInMemory();
    PreferenceStore p(*db);
    EXPECT_FALSE(p.GetBool("flag"));
    EXPECT_FALSE(p.GetBoolArray("FemaleHair"));
    EXPECT_FALSE(p.GetFloatArray("times"));

    std::array<bool, 3> bools{true, false, true};
    // Compared exactly further down, so the stored text needs enough digits to give back the same
    // float, even for 1e-7.
    std::array<float, 3> floats{0.5f, 1e-7f, 0.68f};
    ASSERT_TRUE(p.SetBool("flag", true));
    ASSERT_TRUE(p.SetBoolArray("FemaleHair", bools));
    ASSERT_TRUE(p.SetFloatArray("times", floats));
    EXPECT_TRUE(p.GetBool("flag"));
    EXPECT_EQ(*p.GetBoolArray("FemaleHair"), std::vector<bool>(bools.begin(), bools.end()));
    EXPECT_EQ(*p.GetFloatArray("times"), std::vector<float>(floats.begin(), floats.end()));

    // Wrong kinds of value under a key: a bool array read as a bool, and the reverse.
    EXPECT_FALSE(p.GetBool("FemaleHair"));
    EXPECT_FALSE(p.GetBoolArray("flag"));
    EXPECT_FALSE(p.GetFloatArray("FemaleHair"));
    // Values damaged by hand read as absent or zero, never as garbage.
    db->Put(Table::Preferences, "times", "[1.0, 1e999, 2.0]");
    EXPECT_FALSE(p.GetFloatArray("times"));  // 1e999 does not parse: the text is not JSON
    db->Put(Table::Preferences, "times", "[1.0, 1e300, 2.0]");
    // 1e300 is valid JSON and fits a double but not a float, so that entry alone becomes 0 and its
    // neighbours keep their values.
    EXPECT_EQ(*p.GetFloatArray("times"), (std::vector<float>{1.0f, 0.0f, 2.0f}));
    db->Put(Table::Preferences, "flag", "not json");
    EXPECT_FALSE(p.GetBool("flag"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::array<float, 2> bad{nan, 3.0f};
    // JSON has no NaN. The write still succeeds and the entry reads back as 0, so one bad number
    // does not cost the whole array.
    ASSERT_TRUE(p.SetFloatArray("times", bad));
    EXPECT_EQ(*p.GetFloatArray("times"), (std::vector<float>{0.0f, 3.0f}));
}
