/*
 * Tests the town's look and what it must leave alone. SkyAt() is called directly with an hour, a
 * weather code and a temperature. The other tests build a small level in code, dress it when a
 * scene opens, and tick the engine so that SaveData::GraphicsNo takes effect. That setting may
 * hide props and lower render quality, but it must not change what blocks a walker.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "src/core/SaveData.h"
#include "src/platform/ProcessState.h"
#include "src/world/SkyPalette.h"
#include "src/world/TownDressing.h"

using namespace vornet;
using namespace vornet::world;

TEST(SkyAt, DayNightAndWeatherChangeTheLight) {
    const SkyLook noon = SkyAt(12.0f, 8, 68), night = SkyAt(22.0f, 8, 68);
    EXPECT_EQ(noon.night, 0.0f);
    EXPECT_GT(noon.zenith.b, noon.zenith.r);  // a blue sky
    EXPECT_GT(night.night, 0.99f);
    EXPECT_LT(glm::length(night.zenith), glm::length(noon.zenith) * 0.3f);
    // Dusk is warm on the horizon, and the lights come on through it.
    const SkyLook dusk = SkyAt(18.5f, 8, 68);
    EXPECT_GT(dusk.horizon.r, dusk.horizon.b);
    EXPECT_GT(dusk.night, 0.0f);
    EXPECT_LT(dusk.night, 1.0f);
    struct Case {
        int code, temperature;
        SkyLook::Fall fall;
        bool dimmer;
    };
    // Each row is compared with the noon look of code 8. Code 3 appears twice to show that
    // temperature chooses the fall: rain at 68, snow at 30.
    for (const Case c :
         {Case{8, 68, SkyLook::Fall::None, false}, Case{11, 68, SkyLook::Fall::None, true},
          Case{12, 68, SkyLook::Fall::Rain, true}, Case{3, 68, SkyLook::Fall::Rain, true},
          Case{3, 30, SkyLook::Fall::Snow, true}, Case{1, 68, SkyLook::Fall::None, true}}) {
        const SkyLook s = SkyAt(12.0f, c.code, c.temperature);
        EXPECT_EQ(s.fall, c.fall) << c.code;
        EXPECT_EQ(s.lightIntensity < noon.lightIntensity, c.dimmer) << c.code;
    }
    EXPECT_LT(SkyAt(12.0f, 1, 68).fogEnd, 200.0f);  // fog closes in
    // Nonsense hours are held to the day.
    EXPECT_EQ(SkyAt(-5.0f, 8, 68).night, SkyAt(0.0f, 8, 68).night);
    // NaN compares false with everything, so a plain clamp would let it through; the result must
    // still be full daylight.
    EXPECT_EQ(SkyAt(std::nanf(""), 8, 68).night, 0.0f);
}

TEST(TownGraphics, TheSettingChoosesDressingAndRendererQuality) {
    eng::log::ResetForProcessStart();
    vornet::ResetForProcessStart();
    eng::Engine engine;
    engine.AddSystem<eng::Renderer>(engine);
    LevelData level;
    // The last field is the prop's detail level. A tree shows when its detail is at most the
    // setting, so settings 0, 1 and 2 show 1, 2 and 4 trees.
    for (int d : {0, 1, 2, 2})
        level.props.push_back({"tree", {float(d), 0.68f, 0.0f}, 0.0f, glm::vec3(1.0f), d});
    level.props.push_back({"lamp", {5, 0.68f, 0}, 0.0f, glm::vec3(1.0f), 0});
    // The builder holds level by reference, so level must outlive the opening of the scene.
    engine.scenes().Register("yard", [&level](eng::Scene& s) {
        BuildDressing(s, level, s.CreateGameObject("Level"), {});
    });
    engine.OpenSceneNow("yard");
    auto shown = [&engine] {
        int n = 0;
        for (eng::Transform* t : engine.activeScene().Find("Dressing")->transform().children())
            n += t->gameObject().name() == "tree" && t->gameObject().activeSelf();
        return n;
    };
    eng::Renderer& r = *engine.GetSystem<eng::Renderer>();
    struct Case {
        int graphics, trees, shadowMap, msaa, lights;
    };
    // The order goes up and then down, which proves that hidden trees come back and shown ones go
    // away again. 7 is past the highest setting and acts as 2.
    for (const Case c : {Case{0, 1, 1024, 0, 2}, Case{2, 4, 4096, 4, 8}, Case{1, 2, 2048, 0, 4},
                         Case{7, 4, 4096, 4, 8}}) {
        SaveData::GraphicsNo = c.graphics;
        // One tick applies the new setting; the scene is not opened again.
        engine.Tick(1.0f / 60.0f);
        EXPECT_EQ(shown(), c.trees) << c.graphics;
        const eng::RenderSettings& s = r.settings();
        EXPECT_EQ(s.shadowMapSize, c.shadowMap) << c.graphics;
        EXPECT_EQ(s.msaaSamples, c.msaa) << c.graphics;
        EXPECT_EQ(s.maxPointLights, c.lights) << c.graphics;
    }
    vornet::ResetForProcessStart();
}

TEST(TownDressing, PropsAreSolidWhateverTheSetting) {
    eng::log::ResetForProcessStart();
    vornet::ResetForProcessStart();
    SaveData::GraphicsNo = 0;  // the tree of detail 2 is not drawn, and must still be in the way
    eng::Engine engine;
    engine.AddSystem<eng::Renderer>(engine);
    LevelData level;
    const char* solid[] = {"tree", "bench", "lamp", "car", "vending"};
    // The props stand 10 m apart along z, so each sweep below meets one at most.
    for (int i = 0; i < 5; ++i)
        level.props.push_back(
            {solid[i], {0.0f, 0.68f, 10.0f * float(i)}, 90.0f, glm::vec3(1.0f), 2});
    // Detail 0, so being passable cannot be put down to the hill's detail level.
    level.props.push_back({"hill", {0.0f, 0.68f, 60.0f}, 0.0f, glm::vec3(1.0f), 0});
    engine.scenes().Register("yard", [&level](eng::Scene& s) {
        BuildDressing(s, level, s.CreateGameObject("Level"), {});
    });
    engine.OpenSceneNow("yard");
    engine.Tick(1.0f / 60.0f);
    eng::PhysicsWorld& physics = engine.activeScene().System<eng::PhysicsWorld>();
    // A player-sized sphere at knee height, walking east at each prop from 3 m away.
    auto blocked = [&physics](float z) {
        // The sweep runs from x = -3 to x = 3 past the prop at x = 0, and the mask lets it hit
        // layer 17 alone.
        return physics.SphereCast({-3.0f, 1.1f, z}, 0.3f, {1, 0, 0}, 6.0f, 1u << 17).has_value();
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(blocked(10.0f * float(i))) << solid[i];
    // 5 m from the props on either side, this shows that the hits above come from the props
    // themselves.
    EXPECT_FALSE(blocked(5.0f)) << "between the props";
    EXPECT_FALSE(blocked(60.0f)) << "the horizon's hills are scenery";
    vornet::ResetForProcessStart();
}
