#include <SDL.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "src/core/EditCanvas.h"
#include "src/core/InputSettings.h"
#include "tests/core/CoreFixture.h"

using namespace vornet;
using Json = nlohmann::ordered_json;

namespace {

const std::string kJump = std::string(eng::input::PlatformPrefix()) + "A";

eng::Input FreshInput() {
    return eng::Input(eng::input::InputMap::FromJson(Json::parse(R"({
        "prefixed": {"buttons": {"A": {"keys": ["Space"], "pad": ["a"]}}}
    })")));
}

bool Jumps(eng::Input& in, SDL_Scancode key) {
    in.raw().keys.fill(false);
    in.raw().keys[key] = true;
    in.BeginFrame(0.016f);
    return in.GetButton(kJump);
}

std::size_t LinesNaming(std::uint64_t since, const std::string& text) {
    std::size_t n = 0;
    for (const auto& l : eng::log::Since(since))
        n += l.text.find(text) != std::string::npos;
    return n;
}

}  // namespace

// A remapped key and the gyroscope switch are kept in the database file and drive the game
// after a restart; a stored entry that is not a binding leaves the default, with one log line.
TEST_F(CoreTest, InputSettingsSurviveARestartAndABadEntryFallsBack) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vornet-input-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        GameStores::Open(folder);
        eng::Input in = FreshInput();
        auto settings = GameStores::Settings();
        ASSERT_EQ(InputSettings::Remap(in, settings, kJump, R"({"keys": ["J"]})"), std::nullopt);
        EXPECT_TRUE(Jumps(in, SDL_SCANCODE_J));
        EXPECT_TRUE(InputSettings::Remap(in, settings, kJump, R"({"keys": ["Nope"]})"));
        InputSettings::SetGyroscope(in, settings, true);
    }
    ResetForProcessStart();  // the process ends; the next one opens the same file
    GameStores::db.reset();
    {
        GameStores::Open(folder);
        eng::Input in = FreshInput();
        auto settings = GameStores::Settings();
        InputSettings::Apply(in, settings);
        EXPECT_TRUE(Jumps(in, SDL_SCANCODE_J)) << "the refused change was not kept";
        EXPECT_FALSE(Jumps(in, SDL_SCANCODE_SPACE));
        EXPECT_TRUE(EditCanvas::bGyro);
        EXPECT_TRUE(in.gyroEnabled());

        // An entry damaged outside the game: the control keeps its default, one line says so.
        settings.Set(std::string(InputSettings::kPrefix) + kJump, R"({"keys": "J", "mouse": 7})");
        eng::Input again = FreshInput();
        const auto mark = eng::log::LastSeq();
        InputSettings::Apply(again, settings);
        EXPECT_TRUE(Jumps(again, SDL_SCANCODE_SPACE));
        EXPECT_FALSE(Jumps(again, SDL_SCANCODE_J));
        EXPECT_EQ(LinesNaming(mark, "input." + kJump), 1u);
    }
    GameStores::db.reset();
    std::filesystem::remove_all(folder);
}
