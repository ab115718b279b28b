#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/Database.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SettingsStore.h"
#include "tests/store/TempDir.h"

using namespace eng::store;

TEST(SettingsStore, KeepsTextsAcrossReopenAndTakesKeysLiterally) {
    TempDir dir;
    const auto file = dir.path / "vornet.db";
    // Keys that would change a spliced statement must be plain keys.
    const std::string nasty = "data1'; DROP TABLE settings; --";
    {
        auto db = Database::Open(file);
        ASSERT_FALSE(db->inMemory());
        SettingsStore s(*db);
        EXPECT_FALSE(s.Has("data1"));
        EXPECT_FALSE(s.Get("data1"));
        EXPECT_TRUE(s.Set("data1", "{\"a\":1}"));
        EXPECT_TRUE(s.Set("data1", "second"));  // overwrite
        EXPECT_TRUE(s.Set(nasty, "x"));
        EXPECT_TRUE(s.Set("empty", ""));
        EXPECT_TRUE(s.Set("data2", "gone"));
        EXPECT_TRUE(s.Remove("data2"));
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
        f << "this is not a database, just some bytes that a crash or a tool left here\n";
        for (int i = 0; i < 200; ++i)
            f << "garbage ";
    }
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

TEST(Database, UnopenablePlaceFallsBackToMemory) {
    TempDir dir;
    // A folder where the file should be: cannot be opened, cannot be a database.
    const auto file = dir.path / "sub" / "missing" / "vornet.db";
    auto db = Database::Open(file);
    EXPECT_TRUE(db->inMemory());
    SettingsStore s(*db);
    EXPECT_TRUE(s.Set("k", "v"));
    EXPECT_EQ(s.Get("k"), "v");
}

TEST(PreferenceStore, MissingAndMistypedKeysReadAsAbsent) {
    auto db = Database::OpenInMemory();
    PreferenceStore p(*db);
    EXPECT_FALSE(p.GetBool("flag"));
    EXPECT_FALSE(p.GetBoolArray("FemaleHair"));
    EXPECT_FALSE(p.GetFloatArray("times"));

    std::array<bool, 3> bools{true, false, true};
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
    EXPECT_EQ(*p.GetFloatArray("times"), (std::vector<float>{1.0f, 0.0f, 2.0f}));
    db->Put(Table::Preferences, "flag", "not json");
    EXPECT_FALSE(p.GetBool("flag"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::array<float, 2> bad{nan, 3.0f};
    ASSERT_TRUE(p.SetFloatArray("times", bad));
    EXPECT_EQ(*p.GetFloatArray("times"), (std::vector<float>{0.0f, 3.0f}));
}
