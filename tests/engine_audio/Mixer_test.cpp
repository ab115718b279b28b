/*
 * Checks the mixer and its clips by playing constant-level clips and reading single samples of the
 * output. Gain is tested on its own, as a function of one voice and one listener. Mixing is tested
 * by starting voices, pulling stereo blocks and looking at sums, ramps and which voices are left.
 * Playback moves on as blocks are mixed, so the order of the Start, SetVolume and MixFrames calls
 * decides what each expectation sees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

using namespace eng;

namespace {

// The level never changes within a clip, so an output sample shows the voice's gain directly,
// whatever the read position.
ClipRef Dc(float level, std::size_t frames, int rate = 100) {
    return AudioClip::FromSamples("dc", rate, std::vector<float>(frames, level));
}

// Samples are interleaved: frame n has its left sample at 2n and its right one at 2n + 1.
std::vector<float> MixFrames(Mixer& m, std::size_t frames) {
    std::vector<float> out(2 * frames);
    m.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(MixerGain, DistanceAndPanFollowTheListener) {
    struct Case {
        const char* what;
        glm::vec3 at;
        float listenerVolume;
        float left, right;  // expected gains
    };
    // Equal-power centre: each side gets about 0.707, so the squares of the two gains add up to 1.
    const float c = std::sqrt(0.5f);
    const Case cases[] = {
        {"in front, inside min distance", {0, 0, 0.5f}, 1.0f, c, c},
        {"hard right", {1, 0, 0}, 1.0f, 0.0f, 1.0f},
        {"hard left", {-1, 0, 0}, 1.0f, 1.0f, 0.0f},
        {"ahead at 4 m: 1/4 of the level", {0, 0, 4}, 1.0f, 0.25f * c, 0.25f * c},
        {"beyond max distance", {0, 0, 60}, 1.0f, 0.0f, 0.0f},
        {"muted listener", {1, 0, 0}, 0.0f, 0.0f, 0.0f},
        {"non-finite position", {NAN, 0, 0}, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& k : cases) {
        VoiceParams v;
        v.spatial = true;
        v.position = k.at;
        ListenerState l;
        l.volume = k.listenerVolume;
        const Mixer::Gain g = Mixer::VoiceGain(v, l);
        EXPECT_NEAR(g.left, k.left, 1e-4) << k.what;
        EXPECT_NEAR(g.right, k.right, 1e-4) << k.what;
    }
    // Nearer is never quieter, out to the edge of the range.
    float last = 2.0f;
    // The starting 2.0 lies above any gain expected here, so the first comparison passes.
    for (float d = 0.5f; d < 50.0f; d += 0.5f) {
        VoiceParams v;
        v.spatial = true;
        v.position = {0, 0, d};
        const float g = Mixer::VoiceGain(v, {}).left;
        EXPECT_LE(g, last) << d;
        last = g;
    }
}

TEST(MixerMix, SumsVoicesResamplesAndDropsFinishedOneShots) {
    Mixer m(200);  // twice the clip rate: every clip frame lasts two output frames
    const VoiceId once = m.Start({Dc(0.25f, 10), 1.0f, false});
    const VoiceId loop = m.Start({Dc(0.5f, 10), 0.5f, true});
    ASSERT_NE(once, 0u);
    auto out = MixFrames(m, 10);
    EXPECT_NEAR(out[8], 0.5f, 1e-5);  // 0.25 + 0.5 * 0.5, both channels
    EXPECT_NEAR(out[9], 0.5f, 1e-5);
    MixFrames(m, 12);  // the 10-frame clip is over after 20 output frames
    EXPECT_FALSE(m.IsPlaying(once));
    EXPECT_TRUE(m.IsPlaying(loop));
    out = MixFrames(m, 50);  // the loop wraps and keeps sounding
    // Index 98 is the left sample of frame 49, the last one; only the loop is left, at 0.5 * 0.5.
    EXPECT_NEAR(out[98], 0.25f, 1e-5);
    m.Stop(loop);
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerMix, VolumeChangesRampAndTheSumIsClipped) {
    Mixer m(100);
    const VoiceId id = m.Start({Dc(1.0f, 1000), 1.0f, true});
    // Lets the voice settle at full volume, so that the next block shows the ramp from 1 to 0.
    MixFrames(m, 10);
    m.SetVolume(id, 0.0f);
    auto out = MixFrames(m, 10);
    EXPECT_GT(out[0], 0.5f);           // no jump to silence at the block start
    EXPECT_NEAR(out[18], 0.0f, 1e-5);  // reached by its end
    m.SetVolume(id, 1.0f);
    // With the first voice ramping back up beside this one, the unclipped sum would climb towards
    // 2.
    m.Start({Dc(1.0f, 1000), 1.0f, true});
    out = MixFrames(m, 10);
    for (float v : out)
        EXPECT_LE(v, 1.0f);
}

TEST(MixerMix, FullVoiceTableDropsTheOldestOneShotButNeverMusic) {
    Mixer m(100);
    const VoiceId music = m.Start({Dc(0.1f, 100), 1.0f, true});
    const VoiceId oldest = m.Start({Dc(0.1f, 100), 1.0f, false});
    // Music and the oldest one-shot hold two slots, so counting from 2 fills the table exactly and
    // the next Start must evict.
    for (std::size_t i = 2; i < Mixer::kMaxVoices; ++i)
        m.Start({Dc(0.1f, 100), 1.0f, false});
    EXPECT_NE(m.Start({Dc(0.1f, 100), 1.0f, false}), 0u);
    EXPECT_TRUE(m.IsPlaying(music));
    EXPECT_FALSE(m.IsPlaying(oldest));
    EXPECT_EQ(m.Start({nullptr}), 0u);
}

TEST(AudioClipData, BadSamplesAreMadeSafe) {
    auto c = AudioClip::FromSamples("x", 100, {NAN, INFINITY, 2.0f, -3.0f, 0.5f});
    EXPECT_EQ(c->samples(), (std::vector<float>{0.0f, 0.0f, 1.0f, -1.0f, 0.5f}));
    EXPECT_EQ(AudioClip::FromSamples("y", 0, {0.1f})->frames(), 0u);
    // A generator that makes the wrong amount keeps the promised length.
    auto d = AudioClip::Deferred("z", 100, 4, [] { return std::vector<float>{0.1f, 0.2f}; });
    // The length comes from the promised 4 frames at 100 per second, before anything is rendered.
    EXPECT_FALSE(d->rendered());
    EXPECT_DOUBLE_EQ(d->length(), 0.04);
    EXPECT_EQ(d->samples().size(), 4u);
}
