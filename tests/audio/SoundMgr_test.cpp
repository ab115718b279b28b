/*
 * Calls the operations of SoundMgr and reads the audio record to see which clip was played and
 * where. The fixture puts one manager into the active scene, and Last gives the name of the newest
 * clip. Voice operations also depend on the gender and language in SaveData, and a switch there
 * mutes sounds, so those tests set the statics before calling.
 */
#include "src/audio/SoundMgr.h"
#include "AudioTestFixture.h"
#include "src/audio/GameClips.h"

using namespace vornet;

namespace {

// Operations as plain functions: calls through member-function pointers to these small inline
// members misbehave in the sanitizer build of our compiler.
using Op = void (*)(SoundMgr&, glm::vec3);
// The lambda captures nothing, which is what lets it convert to the plain function pointer Op.
#define OP(fn) [](SoundMgr& s, glm::vec3 p) { s.fn(p); }

struct SoundFixture : AudioGameFixture {
    // Initialised after the base fixture, so the engine exists. The tests call it without running
    // a frame first, so its clips must be ready on creation.
    SoundMgr* snd = CreateSoundMgr(engine.activeScene())->GetComponent<SoundMgr>();
    // The check matters because back() on an empty list is undefined.
    std::string Last() const { return audio.played().empty() ? "" : audio.played().back().name; }
};

}  // namespace

TEST_F(SoundFixture, EveryOperationPlaysItsClipAtThePosition) {
    // The voice names show the starting settings: the girl's voice and language 1. The operations
    // ending in 2 take the other gender's voice, hence bye_boy_1.
    const std::pair<Op, const char*> ops[] = {
        {OP(CameraShot), "Camera"},
        {OP(Phone), "Phone"},
        {OP(Drink), "Drink"},
        {OP(Horu), "horu"},
        {OP(Umeru), "umeru"},
        {OP(fireplace), "fireplace"},
        {OP(toilet), "toilet"},
        {OP(door), "door"},
        {OP(doorclose), "doorclose"},
        {OP(akeru), "akeru"},
        {OP(shimeru), "shimeru"},
        {OP(gun), "gun"},
        {OP(taiko), "taiko"},
        {OP(chaimu), "chaimu"},
        {OP(kiduku), "kiduku"},
        {OP(jump), "jump"},
        {OP(hit), "hit"},
        {OP(attack), "attack"},
        {OP(CatVoiceFollow), "CatVoice_0"},
        {OP(CatVoiceByebye), "CatVoice_1"},
        {OP(CatVoiceStop), "CatVoice_2"},
        {OP(Player_Pick), "pick_1"},
        {OP(fllowMe), "fllowMe_1"},
        {OP(stop), "stop_1"},
        {OP(bye), "bye_1"},
        {OP(ohayou), "ohayou_1"},
        {OP(fire), "fire_1"},
        {OP(go), "go_1"},
        {OP(club), "club_1"},
        {OP(call), "call_1"},
        {OP(bye2), "bye_boy_1"},
        {OP(ohayou2), "ohayou_boy_1"},
    };
    for (auto [op, name] : ops) {
        op(*snd, {1, 2, 3});
        EXPECT_EQ(Last(), name);
        EXPECT_EQ(*audio.played().back().position, glm::vec3(1, 2, 3)) << name;
    }
    // Each plays once through its own temporary source, gone when the clip is over.
    EXPECT_GE(engine.activeScene().objects().size(), std::size(ops));
    // Long enough to outlast the clips, including the chime of more than six seconds.
    Run(10.0f);
    EXPECT_EQ(engine.activeScene().Find("One shot audio"), nullptr);
}

TEST_F(SoundFixture, VoicesFollowGenderAndLanguage) {
    struct Case {
        int gender, language;
        Op op;
        const char* expected;
    };
    // Gender 1 selects the boy, and the operations ending in 2 swap the choice: gender 1 with
    // language 2 turns bye2 into the girl's bye_2. Languages are clamped to 0..2, so 7 becomes 2
    // and -3 becomes 0.
    const Case cases[] = {
        {1, 1, OP(ohayou), "ohayou_boy_1"},
        {1, 1, OP(ohayou2), "ohayou_1"},
        {0, 1, OP(ohayou2), "ohayou_boy_1"},
        {0, 0, OP(bye), "bye_0"},
        {1, 2, OP(bye2), "bye_2"},
        {1, 0, OP(club), "club_boy_0"},
        {0, 2, OP(fllowMe), "fllowMe_2"},
        {0, 7, OP(stop), "stop_2"},  // out of range: the last language, logged
        {1, -3, OP(go), "go_boy_0"},
    };
    for (const Case& c : cases) {
        // Set before every call on the same manager, so the choice has to be made when the sound
        // is played, not when the manager is created.
        SaveData::GenderNo = c.gender;
        SaveData::LanguageNo = c.language;
        c.op(*snd, {});
        EXPECT_EQ(Last(), c.expected) << "gender " << c.gender << " language " << c.language;
    }
    EXPECT_TRUE(Logged("index error"));
}

TEST_F(SoundFixture, SoundSwitchSilencesEverySoundButNotMusic) {
    CreateBgmManager(engine.activeScene(), false);
    SaveData::bSeOffFlag = true;
    snd->chaimu({});
    snd->ohayou({});
    snd->CatVoiceStop({});
    // Music lands in this same record, so it must be empty here for the next check to show that
    // only the music got through.
    EXPECT_TRUE(audio.played().empty());
    BgmManager::Instance(engine)->Play("MM_NOSFX_full");
    EXPECT_EQ(Last(), "MM_NOSFX_full");
}

TEST_F(SoundFixture, ClipsTheSceneSetAreKept) {
    auto mine = eng::AudioClip::FromSamples("my door", 100, {0.1f, 0.2f});
    eng::GameObject* g = engine.activeScene().CreateGameObject("SoundMgr2");
    // Kept inactive while the clip is assigned, so the manager wakes with Clip_door already filled
    // and supplies defaults only for what is unset, such as hit below.
    g->SetActive(false);
    auto* s = g->AddComponent<SoundMgr>();
    s->Clip_door = mine;
    g->SetActive(true);
    s->door({});
    EXPECT_EQ(Last(), "my door");
    s->hit({});
    EXPECT_EQ(Last(), "hit");
}
