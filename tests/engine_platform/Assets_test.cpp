/*
 * Tests how the platform layer finds its folders and reads from them: raw assets, JSON resources
 * built on those, the data folder and the Chinese font. The asset roots are state shared by the
 * whole process, so the fixture clears them around each test, and environment variables are
 * changed through a guard that restores them. Fixed input comes from the test data folder, and
 * whatever a test writes goes into temporary folders.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Fonts.h"
#include "engine/platform/Resources.h"
#include "tests/store/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(VORNET_TEST_DATA) + "/engine_platform/data";
const std::string kIndexed = std::string(VORNET_TEST_DATA) + "/engine_platform/indexed";

struct AssetsTest : ::testing::Test {
    // Without a generated folder, listings show just what a test sets up itself. The reset in the
    // destructor keeps one test's roots from reaching the next.
    AssetsTest() { assets::SetGeneratedRoot({}); }
    ~AssetsTest() override { assets::ResetForProcessStart(); }
};

// Sets or clears an environment variable for one test and puts the old value back.
struct EnvVar {
    std::string name;
    std::optional<std::string> old;
    EnvVar(std::string n, const char* value) : name(std::move(n)) {
        // The old value is copied at once, because setenv and unsetenv may invalidate the pointer
        // that getenv returned.
        if (const char* v = std::getenv(name.c_str())) old = v;
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    ~EnvVar() {
        // An empty old means the variable was not set, which differs from being set to an empty
        // string, so it is removed again.
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

}  // namespace

TEST_F(AssetsTest, ReadsBytesAndRefusesPathsOutsideTheRoot) {
    assets::ResetForProcessStart();
    // The log position is taken before the call, so a message left by an earlier test cannot
    // satisfy the check.
    auto before = log::LastSeq();
    EXPECT_FALSE(assets::ReadAll("DATA/a.json")) << "no root yet: nothing is read from anywhere";
    EXPECT_TRUE(log::ContainsSince(before, "DATA/a.json"));

    assets::SetRoot(kData);
    std::ifstream in(kData + "/DATA/StudentData 12.json", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(assets::ReadAll("DATA/StudentData 12.json"), expected);
    EXPECT_TRUE(assets::Exists("DATA/a.json"));
    EXPECT_FALSE(assets::Exists("DATA")) << "a folder is not an asset";
    EXPECT_FALSE(assets::ReadAll("DATA"));

    // Paths are judged by their form, not by where they end up: the second one leads back to a
    // file that exists and is refused all the same. Backslashes and drive letters count on every
    // platform.
    for (const char* bad : {"", "../data/DATA/a.json", "DATA/../../x", "DATA\\..\\a.json",
                            "/etc/passwd", "\\etc\\passwd", "C:/x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(assets::Acceptable(bad));
        EXPECT_FALSE(assets::Exists(bad));
    }
    // The length 13 takes in the NUL and the x after the 11 characters of the name; without it the
    // view would stop at the NUL and look like a good path.
    EXPECT_FALSE(assets::Acceptable(std::string_view("DATA/a.json\0x", 13)));
    // Two dots inside a longer name are not a step to the parent folder.
    EXPECT_TRUE(assets::Acceptable("DATA/x..y/..z.json"));

    // The generated folder is read after the root and listed with it.
    TempDir generated;
    fs::create_directories(generated.path / "DATA");
    // This name exists in both folders, to show which one is read and that the listing gives it
    // once.
    std::ofstream(generated.path / "DATA/a.json") << "generated copy";
    std::ofstream(generated.path / "DATA/made.json") << "made";
    assets::SetGeneratedRoot(generated.path);
    EXPECT_EQ(assets::ReadAll("DATA/made.json"), "made");
    EXPECT_NE(assets::ReadAll("DATA/a.json"), "generated copy") << "the root wins";
    // The order is by byte value, so the capital S comes before the small letters.
    EXPECT_EQ(assets::List("DATA"), (std::vector<std::string>{"StudentData 12.json", "a.json",
                                                              "broken.json", "made.json"}));
}

TEST_F(AssetsTest, ResourcesReadJsonWithSpacesAndSkipBrokenFiles) {
    Resources::SetRoot(kData);
    // Resource paths leave out the .json ending, unlike the asset paths above.
    auto j = Resources::Load("DATA/StudentData 12");
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["StudentNo"], 12);

    const std::uint64_t before = log::LastSeq();
    EXPECT_FALSE(Resources::Load("DATA/StudentData 99"));
    EXPECT_TRUE(log::ContainsSince(before, "DATA/StudentData 99"));
    EXPECT_FALSE(Resources::Load("DATA/broken"));
    EXPECT_FALSE(Resources::Load("../engine_platform/data/DATA/a"));
    EXPECT_FALSE(Resources::Load("/etc/passwd"));

    auto all = Resources::LoadAll("DATA");
    ASSERT_EQ(all.size(), 2u);  // the broken file is skipped
    // Keys keep the folder and drop the ending, so they can be passed straight back to Load.
    EXPECT_EQ(all[0].first, "DATA/StudentData 12");
    EXPECT_EQ(all[1].first, "DATA/a");
    EXPECT_TRUE(Resources::LoadAll("nowhere").empty());
}

TEST_F(AssetsTest, ListsAFolderOrTheIndexWhenTheRootHasOne) {
    assets::SetRoot(kData);
    EXPECT_EQ(assets::List("DATA"),
              (std::vector<std::string>{"StudentData 12.json", "a.json", "broken.json"}));
    EXPECT_TRUE(assets::List("DATA/a.json").empty());

    // The index says what is there, as inside a package: the unlisted file is not seen, the
    // listed one that is missing is; only names directly inside the folder count.
    assets::SetRoot(kIndexed);
    EXPECT_EQ(assets::List("DATA"), (std::vector<std::string>{"one.json", "two.json"}));
    EXPECT_EQ(assets::List(""), (std::vector<std::string>{"root.json"}));
    EXPECT_EQ(assets::List("DATA/sub"), (std::vector<std::string>{"deep.json"}));
    // A folder has to match by its whole name; "DAT" is merely the beginning of "DATA".
    EXPECT_TRUE(assets::List("DAT").empty());
    EXPECT_TRUE(assets::List("../indexed").empty());
    auto loaded = Resources::LoadAll("DATA");
    // Both listed names are tried, but two.json is in the index without a file behind it.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].first, "DATA/one");
}

TEST_F(AssetsTest, RootFromOptionThenEnvironmentThenBesideTheProgram) {
    TempDir dir;
    // The variable names a folder that exists, so the failed lookup with a wrong option shows that
    // the environment is not tried after it.
    EnvVar env("VORNET_ASSETS", dir.path.c_str());
    EXPECT_EQ(assets::LocateRoot(kData), fs::path(kData));
    EXPECT_FALSE(assets::LocateRoot(kData + "/missing")) << "a wrong option is not second-guessed";
    EXPECT_EQ(assets::LocateRoot(""), dir.path);
    // Guards on one variable may be stacked: they are destroyed in reverse order, so each restores
    // the value that the one before it had set.
    EnvVar wrong("VORNET_ASSETS", "/nonexistent/assets");
    EXPECT_FALSE(assets::LocateRoot(""));
    EnvVar unset("VORNET_ASSETS", nullptr);
    // Test programs have no assets beside them, and nothing falls back on a built-in folder.
    EXPECT_FALSE(assets::LocateRoot(""));
}

TEST(DataFolder, OptionThenXdgThenSdlsPreferencePathAndNeverTheWorkingFolder) {
    TempDir home;
    // HOME points at a temporary folder, so the fallback path never touches the real home of
    // whoever runs the test.
    EnvVar h("HOME", home.path.c_str());
    {
        EnvVar x("XDG_DATA_HOME", "/somewhere/data");
        // The option is returned as given, even though it is relative, and wins over the variable.
        EXPECT_EQ(platform::DataFolder("given"), fs::path("given"));
        EXPECT_EQ(platform::DataFolder(), fs::path("/somewhere/data/vornet"));
    }
    {
        EnvVar x("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
        EXPECT_EQ(platform::DataFolder(), home.path / ".local/share/vornet");
    }
    {
        EnvVar x("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(platform::DataFolder(), home.path / ".local/share/vornet");
        std::ofstream(home.path / "file") << "x";
        {
            // HOME is now a regular file, so no .local folder can be made below it.
            EnvVar fileHome("HOME", (home.path / "file").c_str());  // SDL cannot make the folder
            EXPECT_FALSE(platform::DataFolder());
        }
        EnvVar noHome("HOME", nullptr);
        EXPECT_FALSE(platform::DataFolder());
        EXPECT_EQ(platform::DataFolder("given"), fs::path("given"));
    }
}

TEST(DataFolder, OddPathsFailWithoutThrowing) {
    TempDir dir;
    // The link points at itself, so resolving it ends in an error instead of a folder.
    fs::create_directory_symlink(dir.path / "loop", dir.path / "loop");
    std::ofstream(dir.path / "file") << "x";
    const fs::path cases[] = {
        dir.path / "loop" / "data",         // a symlink loop
        dir.path / "file" / "data",         // a parent that is a file
        dir.path / std::string(5000, 'a'),  // longer than PATH_MAX
        "",
    };
    for (const fs::path& p : cases) {
        // The trace is cut to 80 characters to keep the 5000-letter name out of the output.
        SCOPED_TRACE(p.string().substr(0, 80));
        EXPECT_FALSE(platform::EnsureFolder(p));
    }
    EXPECT_TRUE(platform::EnsureFolder(dir.path / "a" / "b"));
    // The second call finds the folder already there, which counts as success.
    EXPECT_TRUE(platform::EnsureFolder(dir.path / "a" / "b"));
}

TEST_F(AssetsTest, FontFromTheAssetsFirstThenThePlatformsFolders) {
    TempDir root, system;
    assets::SetRoot(root.path);
    auto write = [](const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    };
    const std::string systemFont = (system.path / "cjk.ttc").string();
    write(systemFont, "system");
    // The missing file comes first, to show that the search goes on to the next candidate.
    const std::vector<std::string> systemFiles = {(system.path / "missing.ttc").string(),
                                                  systemFont};
    EXPECT_FALSE(platform::FindCjkFont({}));
    auto f = platform::FindCjkFont(systemFiles);
    ASSERT_TRUE(f);
    // For a platform font the origin is its full path; for one from the assets it is the path
    // relative to the root.
    EXPECT_EQ(f->origin, systemFont);
    EXPECT_EQ(f->bytes, "system");

    // The folder now holds a file that is not a font, which must be passed over by its ending.
    write(root.path / "fonts/readme.txt", "not a font");
    write(root.path / "fonts/zz-other.otf", "other");
    f = platform::FindCjkFont(systemFiles);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->origin, "fonts/zz-other.otf");
    write(root.path / "fonts/wqy-microhei.ttc", "wqy");
    f = platform::FindCjkFont(systemFiles);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->origin, "fonts/wqy-microhei.ttc");
    EXPECT_EQ(f->bytes, "wqy");
}
