/*
 * Drives the Console the way scripts do: a command line goes in, and the result kind and the state
 * of the engine are checked. ConsoleFixture builds an engine, a headless driver and a console, and
 * many tests open the demo scene first. Key presses are followed by a run command, because their
 * effect shows only once frames have passed. Other tests go through ReadPath, RunRepl and
 * RunScript to cover paths, the JSON answers and whole script files.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "src/app/Console.h"
#include "src/app/DebugOverlay.h"
#include "src/app/HeadlessDriver.h"
#include "src/app/Register.h"
#include "src/core/GameStores.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/TimeWeatherService.h"
#include "src/platform/ProcessState.h"

using namespace vornet;
using Json = Console::Json;

namespace {

struct ConsoleFixture : ::testing::Test {
    // Order matters: driver, console and ctx are given the engine, and ctx the console as well, so
    // each must be built after what it is given and destroyed before it.
    eng::Engine engine;
    HeadlessDriver driver{engine, 1.0f / 60.0f};
    Console console{engine, driver};
    Game ctx{engine, "/tmp", true, &console};
    void SetUp() override {
        // Saves and settings are held in process-wide statics, so each test starts and ends with a
        // reset; without it one test's values could reach the next.
        ResetForProcessStart();
        RegisterGame(ctx);
    }
    void TearDown() override { ResetForProcessStart(); }
    Console::Result Run(std::string_view line) { return console.Execute(line); }
};

}  // namespace

TEST_F(ConsoleFixture, PathsReadComponentsPropertiesAndRoots) {
    ASSERT_EQ(Run("scene demo").kind, Console::Result::Kind::Ok);
    struct Case {
        const char* path;
        Json want;
    };
    // An absent object reads as null and an absent kind counts 0, both without an error.
    // Beacon.position and Beacon.Transform.position lead to the same value.
    const Case cases[] = {
        {"scene", "demo"},
        {"count[Crate]", 3},
        {"count[Nobody]", 0},
        {"Beacon.Beacon.lit", false},
        {"Beacon.tag", "Untagged"},
        {"Beacon.position.y", 2.0},
        {"Beacon.Transform.position.y", 2.0},
        {"Spinner.Spinner.degreesPerSecond", 90.0},
        {"NoSuchObject.Whatever.field", nullptr},
    };
    for (const Case& c : cases) {
        std::string err;
        auto v = console.ReadPath(c.path, err);
        ASSERT_TRUE(v) << c.path << ": " << err;
        EXPECT_EQ(*v, c.want) << c.path;
    }
    // Once the object is found, a wrong component or field is an error, as are an unclosed
    // bracket, an empty step and an object name with nothing after it.
    for (const char* bad : {"Beacon", "Beacon.NoComponent.x", "Beacon.Beacon.nofield", "count[",
                            "Beacon..lit", "unknown[3].x"}) {
        std::string err;
        EXPECT_FALSE(console.ReadPath(bad, err)) << bad;
        EXPECT_FALSE(err.empty()) << bad;
    }
}

TEST_F(ConsoleFixture, ExpectOperators) {
    struct Case {
        Json got;
        const char* op;
        Json want;
        bool holds;
    };
    // Whole and fractional numbers compare by value, and == allows for rounding, since 0.1 + 0.2
    // gives 0.30000000000000004. Types with no common order, such as "abc" < 5, give false and
    // still leave ok true.
    const Case cases[] = {
        {46, "==", 46.0, true},
        {0.1 + 0.2, "==", 0.3, true},
        {1, "!=", 2, true},
        {1, "<", 2, true},
        {2, "<=", 2, true},
        {3, ">", 2, true},
        {2, ">=", 3, false},
        {"morning bell", "contains", "bell", true},
        {Json::array({1, 2, 3}), "contains", 2, true},
        {Json::array({1, 2, 3}), "contains", 5, false},
        {Json{{"a", 1}}, "contains", "a", true},
        {"abc", "<", 5, false},
        {nullptr, "==", nullptr, true},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(Console::Compare(c.got, c.op, c.want, ok), c.holds) << c.got << c.op << c.want;
        EXPECT_TRUE(ok);
    }
}

TEST_F(ConsoleFixture, ResultsAndErrors) {
    using K = Console::Result::Kind;
    // Error is for a line that cannot be carried out, Failed for a well-formed expectation that
    // does not hold.
    EXPECT_EQ(Run("# a comment").kind, K::Ok);
    EXPECT_EQ(Run("scene nowhere").kind, K::Error);
    EXPECT_EQ(Run("scene demo").kind, K::Ok);
    // A length needs its unit (s or f), may not be negative, and frames must be whole.
    EXPECT_EQ(Run("run 10").kind, K::Error);
    EXPECT_EQ(Run("run -1s").kind, K::Error);
    EXPECT_EQ(Run("run 1.5f").kind, K::Error);
    EXPECT_EQ(Run("run until 08:00").kind, K::Error);
    EXPECT_EQ(Run("dt 0").kind, K::Error);
    EXPECT_EQ(Run("expect scene ~= \"demo\"").kind, K::Error);
    EXPECT_EQ(Run("expect scene == \"demo\"").kind, K::Ok);
    EXPECT_EQ(Run("expect scene == \"title\"").kind, K::Failed);
    EXPECT_EQ(Run("teleport 0 0 0").kind, K::Error);
    EXPECT_EQ(Run("quit").kind, K::Quit);

    EXPECT_EQ(Run("mark").kind, K::Ok);
    // Nothing has run since the mark, so the line is not there yet. At 60 frames a second the 1.05
    // s below are about 63 frames, enough for the beacon to light and log.
    EXPECT_EQ(Run("expect-log beacon lit").kind, K::Failed);
    EXPECT_EQ(Run("run 1.05s").kind, K::Ok);
    EXPECT_EQ(Run("expect-log \"beacon lit\"").kind, K::Ok);
}

TEST_F(ConsoleFixture, RunSecondsFollowsGameTimeAndTimeScale) {
    Run("scene demo");
    const double t0 = engine.time().time;
    Run("timescale 2");
    // At timescale 2 each 1/60 s frame adds 1/30 s of game time, so one second takes about 30
    // frames and may miss by one such step.
    Run("run 1s");
    EXPECT_NEAR(engine.time().time - t0, 1.0, 1.0 / 30.0);
    const double u0 = engine.time().unscaledTime;
    Run("timescale 0");
    Run("run 0.5s");  // paused: waits real time, game time stands still
    EXPECT_NEAR(engine.time().unscaledTime - u0, 0.5, 1.0 / 60.0);
    Run("dt 0.1");
    Run("timescale 1");
    const long long f0 = engine.time().frameCount;
    Run("run 1s");
    // Ten steps of 0.1 s make the second; the exact count shows that rounding adds no eleventh
    // frame.
    EXPECT_EQ(engine.time().frameCount - f0, 10);
}

TEST_F(ConsoleFixture, ReplAnswersOneJsonLinePerCommand) {
    // Eight lines go in and five answers come out: the blank line and the comment get none, and
    // neither does the line after quit.
    std::istringstream in(
        "scene demo\n\n# note\nget count[Crate]\nexpect scene == \"x\"\nbogus\nquit\nget scene\n");
    std::ostringstream out;
    console.RunRepl(in, out);
    std::istringstream lines(out.str());
    std::vector<Json> answers;
    // Json::parse throws on anything that is not JSON, so stray text in the output fails the test
    // too.
    for (std::string l; std::getline(lines, l);)
        answers.push_back(Json::parse(l));
    ASSERT_EQ(answers.size(), 5u);  // stops at quit
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[1]["value"], 3);
    EXPECT_TRUE(answers[2].contains("fail"));
    EXPECT_TRUE(answers[3].contains("error"));
    EXPECT_EQ(answers[4]["ok"], true);
}

// `slot load` carries what the save-slot screen carries: both characters' looks, the other
// students' uniforms and the gender; `slot delete` empties the slot; a store that keeps
// nothing makes every slot command fail instead of answering as stored.
TEST_F(ConsoleFixture, SlotCommandsCarryTheLooksAndReportWhatWasNotKept) {
    using K = Console::Result::Kind;
    GameStores::db = eng::store::Database::OpenInMemory();
    SaveManager::Init();
    VornetSaveData& r = *SaveManager::m_data;
    // The order here must match got below, entry by entry: index 1 is Female_AccBodyNo and is read
    // back as BodyNo_Female.
    int* const fields[] = {&r.Female_HairColor,
                           &r.Female_AccBodyNo,
                           &r.Female_AccHeadNo,
                           &r.Female_AccFaceNo,
                           &r.Female_CostumeNo,
                           &r.Female_FaceNo,
                           &r.Female_HairNo,
                           &r.Male_HairColor,
                           &r.Male_AccBodyNo,
                           &r.Male_AccHeadNo,
                           &r.Male_AccFaceNo,
                           &r.Male_CostumeNo,
                           &r.Male_FaceNo,
                           &r.Male_HairNo,
                           &r.OtherStudentsUniform_Female,
                           &r.OtherStudentsUniform_Male};
    // Sixteen different values, 11 to 26, so two fields swapped on the way would show.
    for (int i = 0; i < 16; ++i)
        *fields[i] = 11 + i;
    r.bFemale = false;
    ASSERT_TRUE(SaveManager::Save(2));
    SaveData::processWide = {};  // the looks come from the slot alone
    SaveManager::Init();

    ASSERT_EQ(Run("slot load 2").kind, K::Ok);
    const int got[] = {SaveData::HairColorNo_Female,
                       SaveData::BodyNo_Female,
                       SaveData::HatNo_Female,
                       SaveData::MeganeNo_Female,
                       SaveData::CostumeNo_Female,
                       SaveData::FaceNo_Female,
                       SaveData::HairNo_Female,
                       SaveData::HairColorNo_Male,
                       SaveData::BodyNo_Male,
                       SaveData::HatNo_Male,
                       SaveData::MeganeNo_Male,
                       SaveData::CostumeNo_Male,
                       SaveData::FaceNo_Male,
                       SaveData::HairNo_Male,
                       SaveData::StudentCostumeNo_Female,
                       SaveData::StudentCostumeNo_Male};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(got[i], 11 + i) << "value " << i;
    EXPECT_EQ(SaveData::GenderNo, 1);

    EXPECT_EQ(Run("slot delete 2").kind, K::Ok);
    // Loading an emptied slot gives Error, while a store that cannot keep data gives Failed with
    // the store's own reason in the message.
    EXPECT_EQ(Run("slot load 2").kind, K::Error);

    GameStores::db = eng::store::Database::Unavailable("no data folder in this test");
    const auto refused = Run("slot new 1 female");
    EXPECT_EQ(refused.kind, K::Failed);
    EXPECT_NE(refused.message.find("no data folder in this test"), std::string::npos);
    EXPECT_EQ(Run("slot delete 1").kind, K::Failed);
    Run("mode story");
    EXPECT_EQ(Run("save").kind, K::Failed);
}

// Every waiting command ends: at the console's frame limit, at once when the game is paused,
// and when the clock stands still; counts that do not fit are refused.
TEST_F(ConsoleFixture, WaitsAreCappedAndFailWithAClearLine) {
    using K = Console::Result::Kind;
    engine.scenes().Register("clockonly", [](eng::Scene& scene) {
        scene.CreateGameObject(TimeWeatherService::kObjectName)->AddComponent<TimeWeatherService>();
    });
    ASSERT_EQ(Run("scene clockonly").kind, K::Ok);
    // The limits are frames, then real seconds. 100 s at 1/60 s a frame would be 6000 frames, so
    // the wait stops at 50.
    console.SetWaitLimits({50, 600.0});
    auto r = Run("run 100s");
    EXPECT_EQ(r.kind, K::Failed);
    EXPECT_NE(r.message.find("50 frames"), std::string::npos) << r.message;
    EXPECT_EQ(Run("run 40f").kind, K::Ok);
    // A frame count over the limit is known beforehand and is refused as an Error; 1e19 also lies
    // above the largest signed 64-bit number, about 9.2e18.
    EXPECT_EQ(Run("run 51f").kind, K::Error);
    EXPECT_EQ(Run("run 1e19f").kind, K::Error);
    EXPECT_EQ(Run("run until 09:00").kind, K::Failed);  // 50 frames move it a few seconds

    // With a million frames allowed and no real seconds, the real-time limit is the one that ends
    // the wait.
    console.SetWaitLimits({1'000'000, 0.0});
    r = Run("run 100s");
    EXPECT_EQ(r.kind, K::Failed);
    EXPECT_NE(r.message.find("real time"), std::string::npos) << r.message;

    console.SetWaitLimits({});
    Run("timescale 0");
    r = Run("run until 09:00");
    EXPECT_EQ(r.kind, K::Failed);
    EXPECT_NE(r.message.find("paused"), std::string::npos) << r.message;
    Run("timescale 1");
    auto* clock = engine.activeScene().FindObjectOfType<TimeWeatherService>(true);
    // The timescale is 1 again, so this is not the paused case; the wait must notice that the
    // clock itself does not move.
    clock->dayLength = clock->nightLength = 1e30f;  // moves by nothing a frame
    r = Run("run until 09:00");
    EXPECT_EQ(r.kind, K::Failed);
    EXPECT_NE(r.message.find("stood still"), std::string::npos) << r.message;
}

// A folder is not a script, and a byte-order mark does not hide the first command.
TEST_F(ConsoleFixture, ScriptsThatAreFoldersFailAndAByteOrderMarkIsSkipped) {
    std::ostringstream out, err;
    EXPECT_EQ(console.RunScript("/tmp", out, err), 2);
    EXPECT_NE(err.str().find("it is a folder"), std::string::npos);
    char templ[] = "/tmp/vornet-bom-XXXXXX.vns";
    // The 4 is the length of .vns, which mkstemps leaves in place while it replaces the X letters
    // in the array, so the array must be writable.
    const int fd = mkstemps(templ, 4);
    ASSERT_GE(fd, 0);
    // If the mark stayed on the first word, the command would not be known as scene and the script
    // would not return 0.
    const std::string text = "\xEF\xBB\xBFscene demo\nexpect scene == \"demo\"\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    close(fd);
    EXPECT_EQ(console.RunScript(templ, out, err), 0) << err.str();
    std::remove(templ);
}

// The sound record reads back whole (not just its last 50 entries), entry by entry, and the
// negative expectations hold only while nothing matching happened since the mark.
TEST_F(ConsoleFixture, SoundHistoryIsWholeAndNegativeExpectationsFail) {
    using K = Console::Result::Kind;
    ASSERT_EQ(Run("scene demo").kind, K::Ok);
    auto* audio = engine.GetSystem<eng::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    Run("mark");
    EXPECT_EQ(Run("expect-no-sound beep").kind, K::Ok);
    EXPECT_EQ(Run("expect-no-log \"beep number\"").kind, K::Ok);
    // The scene may have played sounds already, so indexes are counted from here. The 80 new
    // entries are more than 50, so a shortened record would show in the size.
    const std::size_t before = audio->played().size();
    for (int i = 0; i < 80; ++i)
        audio->Start({eng::AudioClip::FromSamples("beep" + std::to_string(i), 100, {0.1f})});
    eng::log::Info("beep number 79");
    std::string err;
    auto all = console.ReadPath("sounds", err);
    ASSERT_TRUE(all) << err;
    EXPECT_EQ(all->size(), before + 80);
    EXPECT_EQ(*console.ReadPath("sounds[" + std::to_string(before) + "].name", err), "beep0");
    EXPECT_EQ(*console.ReadPath("sounds[9999]", err), nullptr);
    EXPECT_EQ(Run("expect-no-sound beep7").kind, K::Failed);
    EXPECT_EQ(Run("expect-no-log \"beep number\"").kind, K::Failed);
    // A leading @ makes the right side a path as well: 3 equals 3 here, a number differs from a
    // position, and 3 against 0 is Failed. A bare @ names nothing and is an Error.
    EXPECT_EQ(Run("expect count[Crate] == @count[Crate]").kind, K::Ok);
    EXPECT_EQ(Run("expect count[Crate] != @Beacon.position").kind, K::Ok);
    EXPECT_EQ(Run("expect count[Crate] == @count[Nothing]").kind, K::Failed);
    EXPECT_EQ(Run("expect count[Crate] == @").kind, K::Error);
}

TEST(SplitWords, QuotesKeepSpaces) {
    // The blank inside the quotes stays part of the word, and the quotes themselves are dropped.
    EXPECT_EQ(SplitWords(R"(type Name "山田 花子" x)"),
              (std::vector<std::string>{"type", "Name", "山田 花子", "x"}));
    EXPECT_TRUE(SplitWords("   ").empty());
}

// Keys by name go in at the device layer, as a real keyboard would: F1 shows the overlay, a
// second press hides it, a held key stays down, and an unknown key is a script error.
TEST_F(ConsoleFixture, PressSendsNamedKeysThroughTheDeviceLayer) {
    ASSERT_EQ(Run("scene demo").kind, Console::Result::Kind::Ok);
    auto* overlay = engine.GetSystem<DebugOverlay>();
    auto* input = engine.GetSystem<eng::Input>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(overlay->visible);
    // The key is named with or without key: in front, and each press toggles the overlay once
    // frames have run.
    ASSERT_EQ(Run("press F1").kind, Console::Result::Kind::Ok);
    ASSERT_EQ(Run("run 1f").kind, Console::Result::Kind::Ok);
    EXPECT_TRUE(overlay->visible);
    ASSERT_EQ(Run("press key:F1").kind, Console::Result::Kind::Ok);
    ASSERT_EQ(Run("run 2f").kind, Console::Result::Kind::Ok);
    EXPECT_FALSE(overlay->visible);
    // One hold keeps the key down over all three frames, and it stays down until release is sent.
    ASSERT_EQ(Run("hold key:W").kind, Console::Result::Kind::Ok);
    ASSERT_EQ(Run("run 3f").kind, Console::Result::Kind::Ok);
    EXPECT_TRUE(input->GetKey(SDL_SCANCODE_W));
    ASSERT_EQ(Run("release key:W").kind, Console::Result::Kind::Ok);
    ASSERT_EQ(Run("run 1f").kind, Console::Result::Kind::Ok);
    EXPECT_FALSE(input->GetKey(SDL_SCANCODE_W));
    EXPECT_EQ(Run("press key:NoSuchKey").kind, Console::Result::Kind::Error);
}
