#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "src/platform/AdsService.h"
#include "src/platform/ProcessState.h"

using namespace vornet;

TEST(AdsService, GrantsEachRewardWithItsTagAtTheEndOfTheNextFrame) {
    vornet::ResetForProcessStart();
    eng::Engine engine;
    AdsService::Install(engine);
    AdsService::Install(engine);  // a second install adds no second delivery
    std::vector<std::pair<std::string, std::int64_t>> got;
    const int a = AdsService::Subscribe([&](const RewardReport& r) {
        got.emplace_back(r.tag + (r.success ? "+" : "-"), engine.time().frameCount);
    });
    int b = 0, bCalls = 0;
    b = AdsService::Subscribe([&](const RewardReport&) {
        ++bCalls;
        AdsService::Unsubscribe(b);  // a screen closing on its report
    });
    EXPECT_TRUE(AdsService::IsTimeEnable());

    // Asked for between frames: reported at the end of the next frame (frame 0).
    AdsService::ShowRewardedVideo("Revive");
    EXPECT_TRUE(got.empty());
    engine.Tick(0.02f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], std::make_pair(std::string("Revive+"), std::int64_t(0)));

    // Asked for inside frame 1: not in frame 1, at the end of frame 2.
    auto* g = engine.activeScene().CreateGameObject("asker");
    struct Asker : eng::Component {
        bool asked = false;
        void Update() override {
            if (!asked) AdsService::ShowRewardedVideo("SaveData");
            asked = true;
        }
    };
    g->AddComponent<Asker>();
    engine.Tick(0.02f);  // frame 1: Asker starts and asks
    EXPECT_EQ(got.size(), 1u);
    engine.Tick(0.02f);  // frame 2
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], std::make_pair(std::string("SaveData+"), std::int64_t(2)));
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(AdsService::SubscriberCount(), 1u);

    AdsService::Unsubscribe(a);
    AdsService::ShowRewardedVideo("UnlocFemale");
    engine.Tick(0.02f);
    EXPECT_EQ(got.size(), 2u);
    vornet::ResetForProcessStart();
}
