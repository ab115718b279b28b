/*
 * Tests playback through the voices and play records that the audio system keeps, with no sound
 * needed. Game time moves only when a test calls Run, which ticks the engine in small steps, so
 * clip ends fall at predictable moments. Starting and stopping show in the voice count at once,
 * while clip ends and the listener's pose are checked after ticks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Core.h"

using namespace eng;

namespace {

// The engine is declared first because the system and its reference depend on it; members are
// destroyed in reverse order, so it also goes last.
struct AudioFixture : ::testing::Test {
    Engine engine;
    AudioSystem& audio =
        engine.AddSystem<AudioSystem>(engine, std::make_unique<NullAudioBackend>());
    // 100 samples at 100 per second last exactly one second.
    ClipRef second = AudioClip::FromSamples("beep", 100, std::vector<float>(100, 0.1f));

    void Run(float seconds, float dt = 0.01f) {
        // Adding a half rounds to the nearest step count; plain truncation could lose a step when
        // the division lands just under a whole number.
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i)
            engine.Tick(dt);
    }
};

}  // namespace

TEST_F(AudioFixture, SourcePlaysStopsAndEndsOnTheGameClock) {
    auto* src = engine.activeScene().CreateGameObject("s")->AddComponent<AudioSource>();
    src->SetClip(second);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Run(0.5f);
    EXPECT_NEAR(src->time(), 0.5, 0.02);
    engine.time().timeScale = 0.0f;  // paused: the clip does not run out
    Run(2.0f);
    EXPECT_TRUE(src->isPlaying());
    engine.time().timeScale = 1.0f;
    // 0.5 s were played before the pause, so this brings the total to 1.1 s, past the clip's end.
    Run(0.6f);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->Play();
    // Two and a half times the clip's length, so it has to wrap twice.
    Run(2.5f);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, OneShotsPlayOnTopAndStopWithTheSource) {
    auto* src = engine.activeScene().CreateGameObject("s")->AddComponent<AudioSource>();
    src->SetClip(second);
    src->loop = true;
    src->Play();
    src->PlayOneShot(second, 0.5f);
    src->PlayOneShot(second);
    // The looping clip and two one-shots each hold a voice.
    EXPECT_EQ(audio.backend().voiceCount(), 3u);
    src->Stop();
    EXPECT_EQ(audio.backend().voiceCount(), 0u);
    src->PlayOneShot(nullptr);  // refused with a log line
    EXPECT_EQ(audio.backend().voiceCount(), 0u);
}

TEST_F(AudioFixture, ClipAtPointIsRecordedAndItsSourceRemovedWhenTheClipEnds) {
    // Taken before the play, since PlayedSince counts only records after the mark; with the newest
    // mark the same play no longer counts.
    const std::uint64_t mark = audio.lastSeq();
    GameObject* g = AudioSource::PlayClipAtPoint(engine.activeScene(), second, {3, 0, 4});
    ASSERT_TRUE(g);
    // The handle turns false once the object is destroyed, when the raw pointer could no longer be
    // tested.
    Handle<GameObject> h(g);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played().back().name, "beep");
    EXPECT_EQ(*audio.played().back().position, glm::vec3(3, 0, 4));
    EXPECT_TRUE(audio.PlayedSince(mark, "beep"));
    EXPECT_FALSE(audio.PlayedSince(audio.lastSeq(), "beep"));
    Run(0.9f);
    EXPECT_TRUE(h);
    Run(0.2f);
    EXPECT_FALSE(h);
    EXPECT_EQ(audio.backend().voiceCount(), 0u);
}

TEST_F(AudioFixture, NamesMatchWholeOrUpToAnUnderscore) {
    for (const char* n : {"ohayou_boy_1", "doorclose"})
        AudioSource::PlayClipAtPoint(engine.activeScene(), AudioClip::FromSamples(n, 100, {0.1f}),
                                     {});
    // "ohay" and "door" fail below because the next letter in the clip's name is not an
    // underscore.
    EXPECT_TRUE(audio.PlayedSince(0, "ohayou"));
    EXPECT_TRUE(audio.PlayedSince(0, "ohayou_boy"));
    EXPECT_FALSE(audio.PlayedSince(0, "ohay"));
    EXPECT_FALSE(audio.PlayedSince(0, "door"));
}

TEST_F(AudioFixture, ListenerPoseAndVolumeReachTheBackend) {
    GameObject* cam = engine.activeScene().CreateGameObject("cam");
    cam->transform().SetPosition({1, 2, 3});
    cam->AddComponent<AudioListener>();
    audio.SetListenerVolume(0.0f);
    audio.SetListenerVolume(NAN);  // refused, the mute holds
    Run(0.02f);
    // The cast holds because the fixture installs this backend.
    const auto& l = static_cast<NullAudioBackend&>(audio.backend()).listener();
    EXPECT_EQ(l.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(l.volume, 0.0f);
}
