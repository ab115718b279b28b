// The wardrobe in a real window on a virtual X display: the captured frame must show people on
// their turntables, not an empty or single-colour frame. Skipped (with the reason) where no X
// server can be started.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "src/app/Console.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "tests/support/VirtualDisplay.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;

struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    explicit Shot(const fs::path& p) {
        int n = 0;
        unsigned char* d = stbi_load(p.c_str(), &w, &h, &n, 4);
        if (d) px.assign(d, d + std::size_t(w) * std::size_t(h) * 4);
        stbi_image_free(d);
    }
    glm::vec3 At(int x, int y) const {
        const unsigned char* p = &px[std::size_t(y * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Distinct colours (quantised to 1/32) in a box.
    std::size_t Colours(int x0, int y0, int x1, int y1) const {
        std::set<int> seen;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const glm::vec3 c = At(x, y) / 8.0f;
                seen.insert(int(c.r) << 10 | int(c.g) << 5 | int(c.b));
            }
        return seen.size();
    }
    float Change(const Shot& o, int x0, int y0, int x1, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x, ++n)
                sum += glm::length(At(x, y) - o.At(x, y));
        return n ? float(sum / n) : 0.0f;
    }
};

}  // namespace

TEST(WardrobeWindow, ShowsPeopleOnTheirTurntables) {
    vornet::testing_support::VirtualDisplay display;
    if (!display.Start())
        GTEST_SKIP() << "no display server for the window test: " << display.error;
    const fs::path dir =
        fs::temp_directory_path() / ("vornet-wardrobe-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
#ifdef __SANITIZE_ADDRESS__
        // The display stack keeps allocations the leak checker cannot attribute (see
        // Window_test.cpp); the headless tests check our own code for leaks.
        __lsan::ScopedDisabler displayStackKeepsAllocations;
#endif
        eng::Engine engine(eng::EngineConfig{false, 1});
        vornet::WindowedDriver driver(engine, 1.0f / 30.0f);
        ASSERT_TRUE(driver.Open("wardrobe test", 1280, 720));
        vornet::Console console(engine, driver);
        vornet::Game ctx{engine, dir, false, &console};
        vornet::RegisterGame(ctx);
        ASSERT_EQ(console.Execute("scene wardrobe").kind, vornet::Console::Result::Kind::Ok);
        console.RunFrames(3);
        ASSERT_EQ(console.Execute("screenshot with.png").kind, vornet::Console::Result::Kind::Ok);

        // Where the first and the last piece stand (at chest height), then the frame without
        // the pieces.
        eng::Scene& s = engine.activeScene();
        auto* cam = s.Find("Main Camera")->GetComponent<eng::Camera>();
        std::vector<glm::ivec2> at;
        for (const char* name : {"Turntable0", "Turntable7"}) {
            eng::GameObject* t = s.Find(name);
            ASSERT_NE(t, nullptr) << name;
            const glm::vec3 v = cam->WorldToViewportPoint(
                t->transform().position() + glm::vec3(0, 1.1f, 0), 1280.0f / 720.0f);
            at.emplace_back(int(v.x * 1280), int((1 - v.y) * 720));
        }
        for (int i = 0; i < 8; ++i)
            s.Find("Turntable" + std::to_string(i))->SetActive(false);
        console.RunFrames(1);
        ASSERT_EQ(console.Execute("screenshot without.png").kind,
                  vornet::Console::Result::Kind::Ok);

        const Shot with(dir / "screenshots/with.png"), without(dir / "screenshots/without.png");
        ASSERT_EQ(with.w, 1280);
        ASSERT_EQ(with.h, 720);
        EXPECT_GT(with.Colours(0, 0, 1280, 720), 40u) << "an empty or single-colour frame";
        for (glm::ivec2 p : at) {
            EXPECT_GT(with.Colours(p.x - 40, p.y - 60, p.x + 40, p.y + 60), 6u)
                << "nobody drawn at " << p.x << "," << p.y;
            EXPECT_GT(with.Change(without, p.x - 30, p.y - 60, p.x + 30, p.y + 60), 25.0f)
                << "the piece at " << p.x << "," << p.y << " looks like the empty stage";
        }
    }
    fs::remove_all(dir);
}
