/*
 * Builds a small world of named objects, lets AddAudioToWorld equip it and then reaches the
 * services through the hooks the game uses. The steps depend on their order: objects exist before
 * they are equipped, a frame runs before components are looked up, and music plays before it is
 * stopped.
 */
#include "AudioTestFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "src/audio/SoundMgr.h"
#include "src/core/Global.h"
#include "src/core/WorldSeams.h"
#include "src/effects/EffectMgr.h"
#include "src/effects/FadeinShader.h"

using namespace vornet;

TEST_F(AudioGameFixture, WorldGetsItsAudioServicesAndTheHooksReachThem) {
    eng::Scene& s = engine.activeScene();
    s.CreateGameObject("SoundMgr");  // the world makes the manager objects by name
    s.CreateGameObject("MainCamera");
    s.CreateGameObject("GameMgr");
    AddAudioToWorld(s);
    engine.Tick(0.05f);
    EXPECT_TRUE(s.FindAny("SoundMgr")->GetComponent<SoundMgr>());
    EXPECT_TRUE(s.FindAny("EffectMgr")->GetComponent<EffectMgr>());
    eng::GameObject* cam = s.FindAny("MainCamera");
    EXPECT_TRUE(cam->GetComponent<eng::AudioListener>());
    auto* fade = cam->GetComponent<FadeinShader>();
    ASSERT_TRUE(fade);
    EXPECT_FALSE(fade->enabled());

    // Taken before the call so that only sounds played after it count.
    const std::uint64_t mark = audio.lastSeq();
    Common::Global::PlaySe(engine, 1);
    EXPECT_TRUE(audio.PlayedSince(mark, "se_1"));

    BgmManager* bgm = BgmManager::Instance(engine);
    bgm->Play("MM_NOSFX_full");
    Run(2.5f);
    WorldSeams* seams = WorldSeams::Of(s);
    ASSERT_TRUE(seams) << "the world's audio fills the world's seams";
    seams->stopMusic(*engine.Find("BgmManager"));
    // The source is given 2.1 s to fall silent; it need not stop at once.
    Run(2.1f);
    EXPECT_FALSE(bgm->AudioSources[0]->isPlaying());

    // Starts from an empty fade, so the 0.5 measured below can only come from the restart filling
    // it to 1.
    fade->count = 0.0f;
    seams->restartFadein(*s.FindAny("GameMgr"));
    EXPECT_TRUE(fade->enabled());
    Run(0.5f);
    EXPECT_NEAR(engine.screenFade().value, 0.5f, 0.03f);

    // A second world build (the next day) keeps the one music manager.
    AddAudioToWorld(s);
    Run(0.05f);
    EXPECT_EQ(BgmManager::Instance(engine), bgm);
}
