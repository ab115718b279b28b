// The render test scene in a real window on a virtual X display: the frame is captured as PNG
// and must show the scene, the Chinese label and the UI panel. Skipped (with the reason) where
// no X server can be started.
#include <gtest/gtest.h>

#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "src/app/Console.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "src/platform/ProcessState.h"
#include "tests/support/VirtualDisplay.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    glm::vec3 Mean(int x0, int y0, int x1, int y1) const {
        glm::dvec3 sum(0);
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x, ++n) {
                const unsigned char* p = &px[std::size_t(y * w + x) * 4];
                sum += glm::dvec3(p[0], p[1], p[2]);
            }
        return n ? glm::vec3(sum / double(n)) : glm::vec3(0);
    }
    float Spread() const {  // standard deviation of brightness
        double s = 0, s2 = 0;
        const std::size_t n = std::size_t(w) * std::size_t(h);
        for (std::size_t i = 0; i < n; ++i) {
            const double v = (px[i * 4] + px[i * 4 + 1] + px[i * 4 + 2]) / 3.0;
            s += v;
            s2 += v * v;
        }
        return float(std::sqrt(std::max(0.0, s2 / double(n) - (s / double(n)) * (s / double(n)))));
    }
};

Image Load(const fs::path& p) {
    Image img;
    int n = 0;
    unsigned char* d = stbi_load(p.c_str(), &img.w, &img.h, &n, 4);
    if (d) img.px.assign(d, d + std::size_t(img.w) * std::size_t(img.h) * 4);
    stbi_image_free(d);
    return img;
}

float Difference(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b);
}

}  // namespace

TEST(RenderWindow, TestSceneShowsLabelAndPanelInTheCapturedFrame) {
    vornet::testing_support::VirtualDisplay display;
    if (!display.Start())
        GTEST_SKIP() << "no display server for the window test: " << display.error;
    const fs::path dir = fs::temp_directory_path() / ("vornet-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    vornet::ResetForProcessStart();
    {
#ifdef __SANITIZE_ADDRESS__
        // The display stack (D-Bus, X, Mesa's JIT) keeps small allocations for the life of the
        // process that the leak checker cannot attribute; our own code's leaks are checked by
        // the headless tests, which run the same engine, scene and UI.
        __lsan::ScopedDisabler displayStackKeepsAllocations;
#endif
        eng::Resources::SetRoot(VORNET_TEST_DATA "/../assets");
        eng::Engine engine(eng::EngineConfig{false, 1});
        vornet::WindowedDriver driver(engine, 1.0f / 30.0f);
        ASSERT_TRUE(driver.Open("render test", 1280, 720));
        vornet::Console console(engine, driver);
        vornet::Game ctx{engine, dir, false, &console};
        vornet::RegisterGame(ctx);
        ASSERT_EQ(console.Execute("scene render-test").kind, vornet::Console::Result::Kind::Ok);
        console.RunFrames(3);
        ASSERT_EQ(console.Execute("screenshot with.png").kind, vornet::Console::Result::Kind::Ok);

        // Where the label and the panel are, then the same frame without them.
        eng::Scene& s = engine.activeScene();
        auto* cam = s.Find("Main Camera")->GetComponent<eng::Camera>();
        const glm::vec3 v = cam->WorldToViewportPoint(s.Find("HeroLabel")->transform().position(),
                                                      1280.0f / 720.0f);
        const glm::ivec2 label(int(v.x * 1280), int((1 - v.y) * 720));
        const auto& panel = s.Find("Panel")->GetComponent<eng::ui::UiRect>()->placement.canvas;
        const float k = 720.0f / 1080.0f;
        const glm::ivec4 pr(int(panel.min.x * k), int(720 - panel.max.y * k), int(panel.max.x * k),
                            int(720 - panel.min.y * k));
        s.Find("HeroLabel")->SetActive(false);
        s.Find("Panel")->SetActive(false);
        console.RunFrames(1);
        ASSERT_EQ(console.Execute("screenshot without.png").kind,
                  vornet::Console::Result::Kind::Ok);

        const auto shots = dir / "screenshots";
        const Image with = Load(shots / "with.png"), without = Load(shots / "without.png");
        ASSERT_EQ(with.w, 1280);
        ASSERT_EQ(with.h, 720);
        EXPECT_GT(with.Spread(), 10.0f) << "the frame is blank";
        EXPECT_GT(
            Difference(with.Mean(label.x - 120, label.y - 20, label.x + 120, label.y + 20),
                       without.Mean(label.x - 120, label.y - 20, label.x + 120, label.y + 20)),
            8.0f)
            << "no label at " << label.x << "," << label.y;
        EXPECT_GT(
            Difference(with.Mean(pr.x, pr.y, pr.z, pr.w), without.Mean(pr.x, pr.y, pr.z, pr.w)),
            20.0f)
            << "no panel";
        // The sky corner is the same in both.
        EXPECT_LT(Difference(with.Mean(1200, 0, 1280, 40), without.Mean(1200, 0, 1280, 40)), 1.0f);

        // GL ES came through SDL: desktop GL (which phones lack) is not in the process.
        std::ifstream maps("/proc/self/maps");
        const std::string mapped((std::istreambuf_iterator<char>(maps)), {});
        EXPECT_EQ(mapped.find("/libGL.so.1"), std::string::npos);
    }
    eng::Resources::ResetForProcessStart();
    fs::remove_all(dir);
    vornet::ResetForProcessStart();
}
