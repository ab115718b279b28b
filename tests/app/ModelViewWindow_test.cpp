// What a model file's materials look like in the viewer, in a real window on a virtual X
// display: a cut-out texture shows only its opaque half, a double-sided quad seen from behind
// shows (in its vertex colour), and a one-sided quad seen from behind does not.
// Skipped (with the reason) where no X server can be started.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/anim/GlbWriter.h"
#include "engine/core/Core.h"
#include "src/app/Console.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "src/scenes/ModelViewScene.h"
#include "tests/support/VirtualDisplay.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

template <class T>
void Put(std::string& bin, const std::vector<T>& v) {
    bin.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
}

// Three 1 m quads side by side, as glTF writes them (metres, +Y up):
//   a red texture whose left texel is transparent, cut out by MASK, facing the camera (+Z);
//   a white double-sided quad in green vertex colours, facing away;
//   a blue one-sided quad facing away.
std::string QuadsGlb() {
    std::string bin;
    Json views = Json::array(), accessors = Json::array(), prims = Json::array();
    auto add = [&](const auto& data, int type, const char* kind, int count) {
        while (bin.size() % 4)
            bin.push_back('\0');
        views.push_back({{"buffer", 0},
                         {"byteOffset", bin.size()},
                         {"byteLength", data.size() * sizeof(data[0])}});
        Put(bin, data);
        accessors.push_back({{"bufferView", views.size() - 1},
                             {"componentType", type},
                             {"count", count},
                             {"type", kind}});
        return int(accessors.size() - 1);
    };
    for (int q = 0; q < 3; ++q) {
        const float x0 = -2.5f + 1.7f * float(q), x1 = x0 + 1.0f;
        const bool away = q > 0;
        std::vector<float> pos = {x0, 0, 0, x1, 0, 0, x1, 1, 0, x0, 1, 0};
        const std::vector<float> uv = {0, 1, 1, 1, 1, 0, 0, 0};
        std::vector<std::uint16_t> idx = {0, 1, 2, 0, 2, 3};
        if (away) idx = {0, 2, 1, 0, 3, 2};
        Json p = {
            {"attributes",
             {{"POSITION", add(pos, 5126, "VEC3", 4)}, {"TEXCOORD_0", add(uv, 5126, "VEC2", 4)}}},
            {"indices", add(idx, 5123, "SCALAR", 6)},
            {"material", q}};
        accessors[p["attributes"]["POSITION"].get<int>()]["min"] = {x0, 0, 0};
        accessors[p["attributes"]["POSITION"].get<int>()]["max"] = {x1, 1, 0};
        if (q == 1) {
            const std::vector<float> green = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
            p["attributes"]["COLOR_0"] = add(green, 5126, "VEC3", 4);
        }
        prims.push_back(p);
    }
    // Both texels red; only the right one opaque.
    const unsigned char px[8] = {255, 0, 0, 0, 255, 0, 0, 255};
    std::string png;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size);
        },
        &png, 2, 1, 4, px, 8);
    while (bin.size() % 4)
        bin.push_back('\0');
    views.push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", png.size()}});
    bin += png;
    const Json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Quads"}, {"mesh", 0}}}},
        {"meshes", {{{"name", "Quads"}, {"primitives", prims}}}},
        {"materials",
         {{{"name", "CutOut"},
           {"alphaMode", "MASK"},
           {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}},
          {{"name", "TwoSided"}, {"doubleSided", true}},
          {{"name", "OneSided"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 1}}}}}}},
        {"textures", {{{"source", 0}, {"sampler", 0}}}},
        {"samplers", {{{"magFilter", 9728}, {"minFilter", 9728}}}},
        {"images", {{{"bufferView", views.size() - 1}, {"mimeType", "image/png"}}}},
        {"accessors", accessors},
        {"bufferViews", views},
        {"buffers", {{{"byteLength", bin.size()}}}}};
    return eng::anim::PackGlb(doc.dump(), bin);
}

struct Counts {
    long red = 0, green = 0, blue = 0;
};

Counts CountColours(const fs::path& png) {
    Counts c;
    int w = 0, h = 0, n = 0;
    unsigned char* d = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!d) return c;
    for (long i = 0; i < long(w) * h; ++i) {
        const int r = d[i * 3], g = d[i * 3 + 1], b = d[i * 3 + 2];
        c.red += r > 120 && g < 70 && b < 70;
        c.green += g > 120 && r < 90 && b < 90;
        c.blue += b > 120 && r < 60 && g < 60;
    }
    stbi_image_free(d);
    return c;
}

}  // namespace

TEST(ModelViewWindow, CutOutDoubleSidedAndVertexColoursShowAsTheFileSays) {
    vornet::testing_support::VirtualDisplay display;
    if (!display.Start())
        GTEST_SKIP() << "no display server for the model view test: " << display.error;
    const fs::path dir =
        fs::temp_directory_path() / ("vornet-modelview-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Quads.glb", std::ios::binary) << QuadsGlb();
    Counts c;
    {
#ifdef __SANITIZE_ADDRESS__
        // See Window_test: the display stack keeps allocations the leak checker cannot place.
        __lsan::ScopedDisabler displayStackKeepsAllocations;
#endif
        eng::Engine engine(eng::EngineConfig{false, 1});
        vornet::WindowedDriver driver(engine, 1.0f / 30.0f);
        ASSERT_TRUE(driver.Open("model view test", 1280, 720));
        vornet::Console console(engine, driver);
        vornet::Game ctx{engine, dir, false, &console};
        vornet::RegisterGame(ctx);
        vornet::scenes::RegisterModelViewScene(engine, dir / "Quads.glb");
        ASSERT_EQ(console.Execute("scene model-view").kind, vornet::Console::Result::Kind::Ok);
        ASSERT_EQ(console.Execute("expect ModelViewer.ModelViewer.error == \"\"").kind,
                  vornet::Console::Result::Kind::Ok);
        ASSERT_EQ(console.Execute("screenshot quads.png").kind, vornet::Console::Result::Kind::Ok);
        console.RunFrames(1);
        c = CountColours(dir / "screenshots" / "quads.png");
    }
    std::printf("red %ld, green %ld, blue %ld pixels\n", c.red, c.green, c.blue);
    EXPECT_GT(c.green, 5000) << "the double-sided quad in its vertex colours is missing";
    // The cut-out quad keeps one of its two halves.
    EXPECT_GT(c.red, c.green / 4);
    EXPECT_LT(c.red, c.green * 3 / 4);
    EXPECT_EQ(c.blue, 0) << "a one-sided quad seen from behind was drawn";
    if (!std::getenv("VORNET_KEEP_SHOTS")) fs::remove_all(dir);
}
