/*
 * Plays, stops and cross-fades music on a null audio backend, then reads back volumes, playing
 * flags, clip names and log text. Two sources take turns: the first track goes to source 0 and the
 * next to source 1, which is why the tests ask by index. Volumes move only while the engine ticks,
 * so a Play or Stop is followed by a run of frames before its fade is judged. Checks on the log
 * compare literal text, so rewording a message in the manager breaks them.
 */
#include "AudioTestFixture.h"
#include "engine/audio/AudioSource.h"

using namespace vornet;

namespace {

// The names are keys of the clip catalogue and have to match it to the letter, including spaces
// and dashes.
constexpr const char* kLesson = "CR_Afternoon Tea - FULL_Loop";
constexpr const char* kBreak = "CR_Afternoon-Tea-Short_Loop";

// The base fixture is constructed first, so the asset root is already set when the manager is
// created here.
struct BgmFixture : AudioGameFixture {
    BgmManager* bgm = nullptr;
    BgmFixture() {
        CreateBgmManager(engine.activeScene(), false);
        bgm = BgmManager::Instance(engine);
    }
    float Vol(int i) const { return bgm->AudioSources[std::size_t(i)]->volume(); }
    bool Playing(int i) const { return bgm->AudioSources[std::size_t(i)]->isPlaying(); }
    // Gives an empty name for a source that has not been handed a clip, which is how a refused
    // track is recognised.
    std::string Track(int i) const {
        auto& c = bgm->AudioSources[std::size_t(i)]->clip();
        return c ? c->name() : "";
    }
};

}  // namespace

TEST_F(BgmFixture, CatalogueHoldsEveryTrackOfTheBgmFolder) {
    ASSERT_TRUE(bgm);
    for (const char* name :
         {kLesson, kBreak, "CR2_First_Date_FULL_Loop", "CR2_Beautiful_Day_FULL_Loop",
          "CR2_Missing_You_FULL_Loop", "MM_NOSFX_full", "ToTS_Dance with Death_Full"}) {
        ASSERT_TRUE(bgm->AudioClipDict.count(name)) << name;
        const double len = bgm->AudioClipDict.at(name)->length();
        EXPECT_GE(len, 30.0) << name;
        EXPECT_LE(len, 60.0) << name;
    }
    EXPECT_EQ(bgm->SeList.size(), 3u);
}

TEST_F(BgmFixture, CurrentTrackIsRefusedAlsoWhileItFadesOut) {
    bgm->Play(kLesson);
    EXPECT_TRUE(Logged(std::string("Play=") + kLesson));
    // Half of the 2 s fade, so the volume can still rise and a restarted fade would be noticed.
    Run(1.0f);
    const float before = Vol(0);
    bgm->Play(kLesson);
    EXPECT_TRUE(Logged(std::string("No Play") + kLesson));
    EXPECT_EQ(bgm->CurrentAudioSource.get(), bgm->AudioSources[0]);
    Run(0.5f);
    EXPECT_GT(Vol(0), before);  // its fade-in went on untouched

    bgm->Stop();
    Run(0.5f);
    // The log already holds both messages for this track, so without clearing it the first check
    // would prove nothing and the second would fail.
    eng::log::ResetForProcessStart();
    bgm->Play(kLesson);
    EXPECT_TRUE(Logged(std::string("No Play") + kLesson));
    EXPECT_FALSE(Logged("Play=" + std::string(kLesson)));
    bgm->Play(kBreak);  // a different track starts
    EXPECT_TRUE(Logged(std::string("Play=") + kBreak));
    EXPECT_EQ(Track(1), kBreak);
}

TEST_F(BgmFixture, CrossFadeVolumesOverTime) {
    struct Sample {
        float t, incoming, outgoing;
    };
    struct Case {
        float ratio;
        std::vector<Sample> samples;  // seconds after the second Play
    };
    // A full fade takes 2 s. At ratio 1 both tracks fade together and meet at 0.5 after 1 s. At
    // ratio 0.5 the new track waits (1 - 0.5) * 2 = 1 s, so it reaches 0.5 at 2 s and full volume
    // at 3 s.
    const Case cases[] = {
        {1.0f, {{0.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.5f}, {1.5f, 0.75f, 0.25f}, {2.1f, 1.0f, 0.0f}}},
        {0.5f, {{0.5f, 0.0f, 0.75f}, {1.0f, 0.0f, 0.5f}, {2.0f, 0.5f, 0.0f}, {3.1f, 1.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        Fresh();
        // Each ratio gets an engine and manager of its own, so the sources start unused and the
        // tracks land on 0 and 1 again.
        eng::Engine e;
        e.AddSystem<eng::AudioSystem>(e, std::make_unique<eng::NullAudioBackend>());
        CreateBgmManager(e.activeScene(), false);
        BgmManager* m = BgmManager::Instance(e);
        m->CrossFadeRatio = c.ratio;
        m->Play(kLesson);
        for (int i = 0; i < 70; ++i)
            e.Tick(0.05f);  // 3.5 s: fully in, whatever the ratio
        m->Play(kBreak);
        float t = 0.0f;
        for (const Sample& s : c.samples) {
            // t runs on from sample to sample. The small margin keeps rounding in the summed 0.05
            // steps from adding a frame.
            for (; t < s.t - 1e-4f; t += 0.05f)
                e.Tick(0.05f);
            EXPECT_NEAR(m->AudioSources[1]->volume(), s.incoming, 0.03f)
                << c.ratio << " at " << s.t;
            EXPECT_NEAR(m->AudioSources[0]->volume(), s.outgoing, 0.03f)
                << c.ratio << " at " << s.t;
            // A track that is still waiting for its turn is not playing at all, rather than
            // playing at volume 0.
            EXPECT_EQ(m->AudioSources[1]->isPlaying(), c.ratio == 1.0f || s.t >= 1.0f)
                << c.ratio << " at " << s.t;
        }
        EXPECT_FALSE(m->AudioSources[0]->isPlaying()) << "the old track stops after its fade";
        EXPECT_FALSE(m->fadingIn() || m->fadingOut());
    }
}

TEST_F(BgmFixture, StopImmediatelyMidFadeThenPlayStartsCleanlyOnTheFirstSource) {
    bgm->Play(kLesson);
    Run(2.5f);
    bgm->Play(kBreak);
    Run(1.0f);
    bgm->StopImmediately();
    EXPECT_FALSE(Playing(0));
    EXPECT_FALSE(Playing(1));
    EXPECT_FALSE(bgm->CurrentAudioSource);
    // The volume stays where the cut left it; a fade that was still alive would move it during the
    // next 3 s.
    const float leftOver = Vol(0);
    Run(3.0f);  // no fade wakes up
    EXPECT_FALSE(Playing(0) || Playing(1));
    EXPECT_EQ(Vol(0), leftOver);

    bgm->Play(kBreak);
    // After a hard stop there is no current source, so the turn starts again at source 0 although
    // source 1 was used last.
    EXPECT_EQ(bgm->CurrentAudioSource.get(), bgm->AudioSources[0]);
    EXPECT_TRUE(Playing(0));
    Run(2.1f);
    EXPECT_FLOAT_EQ(Vol(0), 1.0f);
    EXPECT_FALSE(Playing(1));
}

TEST_F(BgmFixture, StopDuringAFadeInEndsInSilence) {
    bgm->Play(kLesson);
    Run(1.0f);
    bgm->Stop();
    const float v = Vol(0);
    Run(1.0f);
    EXPECT_LT(Vol(0), v);  // falls at once, no fade-in pulling it up
    // Together with the second above this makes 2.1 s, just over one whole fade.
    Run(1.1f);
    EXPECT_FALSE(Playing(0));
}

TEST_F(BgmFixture, FadesStandStillWhilePausedAndRunTwiceAsFastAtTimeScaleTwo) {
    bgm->Play(kLesson);
    Run(1.0f);
    engine.time().timeScale = 0.0f;
    Run(3.0f);
    EXPECT_NEAR(Vol(0), 0.5f, 0.03f);
    engine.time().timeScale = 2.0f;
    // 0.25 s at double speed is 0.5 s of game time, a quarter of the 2 s fade: 0.5 + 0.25 = 0.75.
    Run(0.25f);
    EXPECT_NEAR(Vol(0), 0.75f, 0.03f);
}

TEST_F(BgmFixture, MusicAndSoundSwitches) {
    SaveData::bSeOffFlag = true;
    // Only sounds after this mark count in the queries below.
    const std::uint64_t mark = audio.lastSeq();
    for (int i = 0; i < 3; ++i)
        bgm->Se(i);
    EXPECT_FALSE(audio.PlayedSince(mark, "se"));
    bgm->Play(kLesson);  // music is not a sound effect
    EXPECT_TRUE(Playing(0));

    SaveData::bSeOffFlag = false;
    SaveData::bBgmOffFlag = true;
    bgm->Se(2);
    EXPECT_TRUE(audio.PlayedSince(mark, "se_2"));
    EXPECT_TRUE(Playing(0));  // the switch refuses new tracks, it does not stop this one
    bgm->Play(kBreak);
    // The request is turned down before source 1 receives a clip.
    EXPECT_EQ(Track(1), "");
    EXPECT_FALSE(Logged(std::string("Play=") + kBreak));
}

TEST_F(BgmFixture, BadRequestsAreLoggedAndIgnored) {
    bgm->Play("no such track");
    EXPECT_TRUE(Logged("BGM名[no such track]が見つかりません。"));
    EXPECT_FALSE(bgm->CurrentAudioSource);
    // Three effects make 0 to 2 valid. An unchanged sequence number shows that neither 3 nor -1
    // reached the audio system.
    const std::uint64_t mark = audio.lastSeq();
    bgm->Se(3);
    bgm->Se(-1);
    EXPECT_EQ(audio.lastSeq(), mark);
    EXPECT_TRUE(Logged("index error"));
}

TEST_F(BgmFixture, OneManagerForTheWholeRun) {
    eng::GameObject* first = &bgm->gameObject();
    engine.activeScene().CreateGameObject("x");
    CreateBgmManager(engine.activeScene(), true);  // a later scene's copy
    Run(0.05f);
    EXPECT_EQ(BgmManager::Instance(engine), bgm);
    EXPECT_EQ(engine.FindAny("BgmManager"), first);
    engine.scenes().Register("next", [](eng::Scene&) {});
    engine.OpenSceneNow("next");
    EXPECT_EQ(BgmManager::Instance(engine), bgm);  // kept across the scene load

    // The manager lives in the persistent scene, so it has to be destroyed there and not through
    // the active one.
    engine.persistentScene().Destroy(first);
    Run(0.05f);
    EXPECT_EQ(BgmManager::Instance(engine), nullptr);
    EXPECT_TRUE(Logged("BgmManageris nothing"));
}

TEST_F(BgmFixture, DebugOverlayLayout) {
    bgm->Play(kBreak);
    auto items = bgm->BuildDebugOverlay();
    const std::size_t n = bgm->AudioClipDict.size();
    // Four items at the top, two for each track and two stop buttons at the end.
    ASSERT_EQ(items.size(), 4 + 2 * n + 2);
    EXPECT_EQ(items[0].h, 25.0f * n + 150.0f);
    EXPECT_EQ(items[2].text, "Time to Fade : 2.00");
    EXPECT_EQ(items[4].text, "Play");
    EXPECT_EQ(items[4].y, 100.0f);
    // 0 can mean not found because the track labels begin at index 5.
    std::size_t lessonRow = 0;
    // Each row is a Play button followed by its label, so labels sit at 5, 7, 9 and so on, with
    // their button one before.
    for (std::size_t i = 5; i < 4 + 2 * n; i += 2) {
        EXPECT_EQ(items[i].x, 70.0f);
        EXPECT_EQ(items[i].y, items[i - 1].y);
        if (items[i].text == std::string("[_] ") + kLesson) lessonRow = i;
    }
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                            [](auto& it) { return it.text == std::string("[X] ") + kBreak; }));
    ASSERT_NE(lessonRow, 0u);
    EXPECT_EQ(items.back().text, "Stop Immediately");
    // Rows start at 100 and are 25 apart. The last track is at 100 + 25 * (n - 1), which puts this
    // button two rows below it.
    EXPECT_EQ(items.back().y, 100.0f + 25.0f * float(n + 1));
    items[lessonRow - 1].onClick();  // that row's Play button
    EXPECT_EQ(Track(1), kLesson);
    items.back().onClick();
    EXPECT_FALSE(bgm->CurrentAudioSource);

    bgm->AudioClipDict.clear();
    items = bgm->BuildDebugOverlay();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].text, "Audio clips not found.");
}
