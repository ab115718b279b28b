/*
 * Runs the pooled effects and the camera fade on simulated time and checks when they appear,
 * change and end. EffectFixture makes a started EffectMgr; its tests spawn effects, advance time
 * with Run and look at the returned object and its pool. The fade tests need only the base fixture
 * and compare the component's own count with the screen fade the engine holds. The blood option is
 * a static shared by all tests, so the test that depends on it sets it for both halves.
 */
#include "AudioTestFixture.h"
#include "engine/core/ObjectPool.h"
#include "src/effects/BlowVolume.h"
#include "src/effects/EffectBurst.h"
#include "src/effects/EffectMgr.h"
#include "src/effects/FadeinShader.h"
#include "src/effects/TextEffect.h"

using namespace vornet;

namespace {

// Stands in for the real blow and records what the manager hands to SetUp. The initial pow of -1
// differs from the strength the test passes, so a SetUp that never ran would show.
struct TestBlow : eng::Component, BlowVolume {
    std::string str;
    float pow = -1;
    void SetUp(eng::Transform&, const std::string& s, float p) override {
        str = s;
        pow = p;
    }
};

struct EffectFixture : AudioGameFixture {
    EffectMgr* fx = nullptr;
    EffectFixture() {
        // Registered before the manager starts, because its blow objects are built from this
        // prefab.
        engine.prefabs().Register("BlowCollision", [](eng::Scene& s) {
            auto* g = s.CreateGameObject("BlowCollision");
            g->AddComponent<TestBlow>();
            return g;
        });
        fx = CreateEffectMgr(engine.activeScene())->GetComponent<EffectMgr>();
        Run(0.05f);  // started: the pools are made
    }
};

}  // namespace

TEST_F(EffectFixture, PoolsStartWithTheirReadyInstances) {
    // In PoolIndex order. The loop runs to kPoolCount, so a new pool needs its size added here or
    // the read goes past the array.
    const int sizes[] = {8, 8, 8, 8, 16, 8, 8, 24};
    for (int i = 0; i < EffectMgr::kPoolCount; ++i)
        EXPECT_EQ(fx->pool(EffectMgr::PoolIndex(i)).size(), sizes[i]) << i;
}

TEST_F(EffectFixture, BloodOptionGatesOnlyTheFourBloodEffects) {
    const glm::vec3 p{1, 0, 1};
    // glm takes w first, so this is the identity rotation.
    const glm::quat r{1, 0, 0, 0};
    EditCanvas::Blood = false;
    EXPECT_EQ(fx->OnBloodSlash(p, r), nullptr);
    EXPECT_EQ(fx->OnBloodDead(p, r), nullptr);
    EXPECT_EQ(fx->OnBloodPool(p, r), nullptr);
    EXPECT_EQ(fx->OnBloodFire(p, r), nullptr);
    EXPECT_TRUE(fx->OnMagmaShot(p, r));
    EXPECT_TRUE(fx->OnIceStrike(p, r));
    eng::GameObject* striker = engine.activeScene().CreateGameObject("striker");
    striker->transform().SetPosition({4, 1, 0});
    eng::GameObject* blow = fx->OnBlowCollision("Kick", striker->transform(), 2.5f);
    ASSERT_TRUE(blow);
    EXPECT_EQ(blow->transform().position(), glm::vec3(4, 1, 0));
    EXPECT_EQ(blow->GetComponent<TestBlow>()->str, "Kick");
    EXPECT_EQ(blow->GetComponent<TestBlow>()->pow, 2.5f);

    EditCanvas::Blood = true;
    eng::GameObject* slash = fx->OnBloodSlash(p, r);
    ASSERT_TRUE(slash);
    // One, not two: the call refused while blood was off took nothing from the pool.
    EXPECT_EQ(fx->pool(EffectMgr::kBloodSlash).inUse(), 1);
    Run(0.7f);  // a slash's particles last 0.6 s, then it is back in its pool
    // The pointer may still be read because a finished effect is switched off and kept, not
    // destroyed.
    EXPECT_FALSE(slash->activeSelf());
    EXPECT_EQ(fx->pool(EffectMgr::kBloodSlash).inUse(), 0);
}

TEST_F(EffectFixture, ThirtyTextsInOneSecondAllAppear) {
    std::vector<eng::GameObject*> shown;
    for (int i = 0; i < 30; ++i) {
        shown.push_back(fx->OnTextEffect(fmt::format("+{}", i), {0, 1, 0}, 1, 1, 1));
        Run(1.0f / 30.0f, 1.0f / 30.0f);
    }
    // A text lives about 2.5 s, so none has come back when the thirtieth is shown. The pool has to
    // grow past 24 rather than refuse or reuse one still on screen.
    EXPECT_GT(fx->pool(EffectMgr::kTextEff).size(), 24);
    // Checked after the last spawn, so a later text that took over an earlier instance would be
    // caught by its wrong string.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(shown[i]);
        EXPECT_TRUE(shown[i]->activeSelf()) << i;
        EXPECT_EQ(shown[i]->GetComponent<TextEffect>()->text, fmt::format("+{}", i));
    }
}

TEST_F(EffectFixture, TextRisesHoldsFadesAndReturnsToItsPool) {
    eng::GameObject* g = fx->OnTextEffect("金钱不足", {0, 1, 0}, 0.8f, 0, 0);
    auto* t = g->GetComponent<TextEffect>();
    EXPECT_EQ(t->m_r, 0.8f);
    struct Sample {
        float at, alpha;
    };
    float now = 0;
    for (Sample s : {Sample{0.5f, 1.0f}, {1.5f, 1.0f}, {2.0f, 0.5f}, {2.4f, 0.1f}}) {
        // The samples hold absolute times, so only the difference is run: 0.5, 1.0, 0.5 and 0.4 s.
        Run(s.at - now);
        now = s.at;
        // Opacity holds at 1 until 1.5 s and then falls evenly to 0 at 2.5 s, which gives 0.5 at
        // 2.0 s and 0.1 at 2.4 s. The tolerance covers the length of a frame.
        EXPECT_NEAR(t->m_alpha, s.alpha, 0.06f) << "at " << s.at;
        // The text appears one unit above the given point and climbs 0.5 a second, so it is at 2.2
        // after 2.4 s.
        EXPECT_NEAR(g->transform().position().y, 1.0f + 0.5f * s.at, 0.03f) << "at " << s.at;
        EXPECT_TRUE(g->activeSelf()) << "at " << s.at;
    }
    EXPECT_NEAR(t->colour.r, 0.8f, 1e-6);
    Run(0.2f);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(t->m_alpha, 0.0f);
    // The next spawn of the same instance starts over at full opacity.
    for (int i = 0; i < 24; ++i)
        fx->OnTextEffect("x", {}, 1, 1, 1);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_EQ(t->m_alpha, 1.0f);
    EXPECT_EQ(t->m_count, 0.0f);
}

TEST_F(AudioGameFixture, FadeRunsOneSecondAndRestartsFromFull) {
    auto* f = engine.activeScene().CreateGameObject("Camera")->AddComponent<FadeinShader>();
    Run(0.05f);
    EXPECT_EQ(f->cameraShaderMaterial->GetFloat("fadeToBackgroundColour", -1.0f), 0);
    Run(0.5f);
    // The count runs down from 1: 0.05 s and 0.5 s have passed, leaving 0.45.
    EXPECT_NEAR(f->count, 0.45f, 0.01f);
    EXPECT_NEAR(engine.screenFade().value, 0.45f, 0.01f);
    f->ReStart();
    Run(0.9f);
    EXPECT_TRUE(f->enabled());
    EXPECT_NEAR(f->cameraShaderMaterial->GetFloat("value"), 0.1f, 0.01f);
    // The fade follows scaled time, so a paused game holds it at 0.1 however long the pause lasts.
    // Once time runs again, 0.15 s is enough to finish it.
    engine.time().timeScale = 0.0f;
    Run(1.0f);
    EXPECT_TRUE(f->enabled());
    engine.time().timeScale = 1.0f;
    Run(0.15f);
    EXPECT_FALSE(f->enabled());
    EXPECT_EQ(f->count, 0.0f);
    EXPECT_EQ(engine.screenFade().value, 0.0f);
    // The club-time jump: enable, then restart.
    f->SetEnabled(true);
    // A finished fade rests at 0 and disabled, so it needs both calls: one to make it run and one
    // to fill the count back to 1.
    f->ReStart();
    Run(0.5f);
    EXPECT_NEAR(engine.screenFade().value, 0.5f, 0.01f);
}

TEST_F(AudioGameFixture, AFadeCutShortLeavesNoBlackBehind) {
    // Switched off half way, or its world left half way: the next view is not dimmed.
    engine.scenes().Register("fading", [](eng::Scene& s) {
        s.CreateGameObject("Camera")->AddComponent<FadeinShader>();
    });
    engine.scenes().Register("next", [](eng::Scene&) {});
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "world left" : "effect switched off");
        ASSERT_TRUE(engine.OpenSceneNow("fading"));
        Run(0.5f);
        // Proves the screen was dimmed at the moment of the cut; without it the zero below would
        // mean nothing.
        ASSERT_NEAR(engine.screenFade().value, 0.5f, 0.06f);
        if (leave)
            ASSERT_TRUE(engine.OpenSceneNow("next"));
        else
            engine.activeScene().Find("Camera")->GetComponent<FadeinShader>()->SetEnabled(false);
        Run(0.1f);
        EXPECT_EQ(engine.screenFade().value, 0.0f);
    }
}
