// The town from the street at four times of day, in a real window on a virtual X display:
// each frame must be bright and varied enough to read (not one flat colour, not black).
// Skipped (with the reason) where no X server can be started.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Core.h"
#include "src/app/Console.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "src/core/VariableMgr.h"
#include "tests/support/VirtualDisplay.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;

struct FrameFigures {
    double meanLuminance = 0;  // 0..255
    double spread = 0;         // standard deviation of luminance
    double commonest = 1;      // share of pixels in the commonest of 512 colour bins
};

FrameFigures Measure(const fs::path& png) {
    FrameFigures f;
    int w = 0, h = 0, n = 0;
    unsigned char* d = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!d) return f;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    double s = 0, s2 = 0;
    std::map<int, std::size_t> bins;
    std::size_t most = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = d + i * 3;
        const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        s += l;
        s2 += l * l;
        most = std::max(most, ++bins[(p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5)]);
    }
    stbi_image_free(d);
    f.meanLuminance = s / double(count);
    f.spread = std::sqrt(std::max(0.0, s2 / double(count) - f.meanLuminance * f.meanLuminance));
    f.commonest = double(most) / double(count);
    return f;
}

}  // namespace

TEST(TownView, TheStreetReadsAtEveryTimeOfDay) {
    vornet::testing_support::VirtualDisplay display;
    if (!display.Start())
        GTEST_SKIP() << "no display server for the town view test: " << display.error;
    const fs::path dir = fs::temp_directory_path() / ("vornet-town-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
#ifdef __SANITIZE_ADDRESS__
        // See Window_test: the display stack keeps allocations the leak checker cannot place.
        __lsan::ScopedDisabler displayStackKeepsAllocations;
#endif
        eng::Engine engine(eng::EngineConfig{false, 1});
        vornet::WindowedDriver driver(engine, 1.0f / 30.0f);
        ASSERT_TRUE(driver.Open("town view test", 1280, 720));
        vornet::Console console(engine, driver);
        vornet::Game ctx{engine, dir, false, &console};
        vornet::RegisterGame(ctx);
        ASSERT_EQ(console.Execute("scene town-street").kind, vornet::Console::Result::Kind::Ok);
        struct Case {
            const char* clock;
            int weather;          // the clock service's code: 8 clear, 12 rain
            double minLuminance;  // night may be dark, never black
        };
        for (const Case c : {Case{"08:00", 8, 70}, Case{"12:00", 8, 80}, Case{"17:30", 8, 60},
                             Case{"22:00", 8, 25}, Case{"15:00", 12, 45}}) {
            ASSERT_EQ(console.Execute(std::string("clock ") + c.clock).kind,
                      vornet::Console::Result::Kind::Ok);
            vornet::VariableMgr::timeWeatherService.get()->SetWeather(c.weather);
            console.RunFrames(2);
            const std::string file = std::string("town-") + c.clock[0] + c.clock[1] + "-" +
                                     std::to_string(c.weather) + ".png";
            ASSERT_EQ(console.Execute("screenshot " + file).kind,
                      vornet::Console::Result::Kind::Ok);
            console.RunFrames(1);
            const FrameFigures f = Measure(dir / "screenshots" / file);  // the captures folder
            EXPECT_GT(f.meanLuminance, c.minLuminance) << file << ": too dark to read";
            EXPECT_GT(f.spread, 20.0) << file << ": hardly any contrast";
            EXPECT_LT(f.commonest, 0.5) << file << ": mostly one colour";
            std::printf("%s: luminance %.1f, spread %.1f, commonest colour %.0f%%\n", file.c_str(),
                        f.meanLuminance, f.spread, f.commonest * 100);
        }
    }
    if (!std::getenv("VORNET_KEEP_SHOTS")) fs::remove_all(dir);  // set it to look at them
}
