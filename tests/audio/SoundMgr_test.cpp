#include "src/audio/SoundMgr.h"
#include "AudioTestFixture.h"
#include "src/audio/GameClips.h"

using namespace vornet;

namespace {

struct SoundFixture : AudioGameFixture {
    SoundMgr* snd = CreateSoundMgr(engine.activeScene())->GetComponent<SoundMgr>();
    std::string Last() const { return audio.played().empty() ? "" : audio.played().back().name; }
};

}  // namespace

TEST_F(SoundFixture, EveryOperationPlaysItsClipAtThePosition) {
    using Op = void (SoundMgr::*)(glm::vec3);
    const std::pair<Op, const char*> ops[] = {
        {&SoundMgr::CameraShot, "Camera"},
        {&SoundMgr::Phone, "Phone"},
        {&SoundMgr::Drink, "Drink"},
        {&SoundMgr::Horu, "horu"},
        {&SoundMgr::Umeru, "umeru"},
        {&SoundMgr::fireplace, "fireplace"},
        {&SoundMgr::toilet, "toilet"},
        {&SoundMgr::door, "door"},
        {&SoundMgr::doorclose, "doorclose"},
        {&SoundMgr::akeru, "akeru"},
        {&SoundMgr::shimeru, "shimeru"},
        {&SoundMgr::gun, "gun"},
        {&SoundMgr::taiko, "taiko"},
        {&SoundMgr::chaimu, "chaimu"},
        {&SoundMgr::kiduku, "kiduku"},
        {&SoundMgr::jump, "jump"},
        {&SoundMgr::hit, "hit"},
        {&SoundMgr::attack, "attack"},
        {&SoundMgr::CatVoiceFollow, "CatVoice_0"},
        {&SoundMgr::CatVoiceByebye, "CatVoice_1"},
        {&SoundMgr::CatVoiceStop, "CatVoice_2"},
        {&SoundMgr::Player_Pick, "pick_1"},
        {&SoundMgr::fllowMe, "fllowMe_1"},
        {&SoundMgr::stop, "stop_1"},
        {&SoundMgr::bye, "bye_1"},
        {&SoundMgr::ohayou, "ohayou_1"},
        {&SoundMgr::fire, "fire_1"},
        {&SoundMgr::go, "go_1"},
        {&SoundMgr::club, "club_1"},
        {&SoundMgr::call, "call_1"},
        {&SoundMgr::bye2, "bye_boy_1"},
        {&SoundMgr::ohayou2, "ohayou_boy_1"},
    };
    for (auto [op, name] : ops) {
        (snd->*op)({1, 2, 3});
        EXPECT_EQ(Last(), name);
        EXPECT_EQ(*audio.played().back().position, glm::vec3(1, 2, 3)) << name;
    }
    // Each plays once through its own temporary source, gone when the clip is over.
    EXPECT_GE(engine.activeScene().objects().size(), std::size(ops));
    Run(10.0f);
    EXPECT_EQ(engine.activeScene().Find("One shot audio"), nullptr);
}

TEST_F(SoundFixture, VoicesFollowGenderAndLanguage) {
    struct Case {
        int gender, language;
        void (SoundMgr::*op)(glm::vec3);
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, &SoundMgr::ohayou, "ohayou_boy_1"},
        {1, 1, &SoundMgr::ohayou2, "ohayou_1"},
        {0, 1, &SoundMgr::ohayou2, "ohayou_boy_1"},
        {0, 0, &SoundMgr::bye, "bye_0"},
        {1, 2, &SoundMgr::bye2, "bye_2"},
        {1, 0, &SoundMgr::club, "club_boy_0"},
        {0, 2, &SoundMgr::fllowMe, "fllowMe_2"},
        {0, 7, &SoundMgr::stop, "stop_2"},  // out of range: the last language, logged
        {1, -3, &SoundMgr::go, "go_boy_0"},
    };
    for (const Case& c : cases) {
        AudioOptions::GenderNo = c.gender;
        AudioOptions::LanguageNo = c.language;
        (snd->*c.op)({});
        EXPECT_EQ(Last(), c.expected) << "gender " << c.gender << " language " << c.language;
    }
    EXPECT_TRUE(Logged("index error"));
}

TEST_F(SoundFixture, SoundSwitchSilencesEverySoundButNotMusic) {
    CreateBgmManager(engine.activeScene(), false);
    AudioOptions::bSeOffFlag = true;
    snd->chaimu({});
    snd->ohayou({});
    snd->CatVoiceStop({});
    EXPECT_TRUE(audio.played().empty());
    BgmManager::Instance(engine)->Play("MM_NOSFX_full");
    EXPECT_EQ(Last(), "MM_NOSFX_full");
}

TEST_F(SoundFixture, ClipsTheSceneSetAreKept) {
    auto mine = eng::AudioClip::FromSamples("my door", 100, {0.1f, 0.2f});
    eng::GameObject* g = engine.activeScene().CreateGameObject("SoundMgr2");
    g->SetActive(false);
    auto* s = g->AddComponent<SoundMgr>();
    s->Clip_door = mine;
    g->SetActive(true);
    s->door({});
    EXPECT_EQ(Last(), "my door");
    s->hit({});
    EXPECT_EQ(Last(), "hit");
}
