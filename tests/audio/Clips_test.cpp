/*
 * Measures the sample data of the game's effects, interface sounds, cat voices, voice lines and
 * music, without playing them. Measure reduces a clip to peak, loudness and finiteness;
 * ExpectAudible holds a short sound to fixed limits on these, while music has its own loudness
 * floor and a check of the loop seam. The last test gives the score parser bad JSON and expects a
 * matching reason, then one good score.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "src/audio/GameClips.h"
#include "src/audio/MusicScore.h"
#include "src/platform/ProcessState.h"

using namespace vornet;

namespace {

struct Stats {
    float peak = 0.0f;
    double rms = 0.0;
    bool finite = true;
};

// NaN never shows in peak, because std::max keeps the old value when the comparison fails, so
// finiteness is tracked apart. Squares are summed in double so that long clips lose little
// precision: samples 0.5 and -0.5 sum to 0.5, halve to 0.25 and give an rms of 0.5.
Stats Measure(const eng::ClipRef& c) {
    Stats s;
    const auto& x = c->samples();
    for (float v : x) {
        s.finite = s.finite && std::isfinite(v);
        s.peak = std::max(s.peak, std::abs(v));
        s.rms += double(v) * v;
    }
    s.rms = x.empty() ? 0.0 : std::sqrt(s.rms / double(x.size()));
    return s;
}

// The ASSERT leaves only this helper, so a missing clip fails by name and the caller's loop goes
// on to the next one.
void ExpectAudible(const eng::ClipRef& c, const std::string& what) {
    ASSERT_TRUE(c) << what;
    // Read before the samples are fetched below, so the length announced beforehand is compared
    // with what is then delivered.
    const std::size_t promised = c->frames();
    const Stats s = Measure(c);
    EXPECT_EQ(c->samples().size(), promised) << what;
    EXPECT_TRUE(s.finite) << what;
    EXPECT_GT(s.rms, 0.01) << what << " is all but silent";
    EXPECT_LE(s.peak, 1.0f) << what;
    // Starts and ends quietly, so it never clicks.
    EXPECT_LT(std::abs(c->samples().front()), 0.05f) << what;
    EXPECT_LT(std::abs(c->samples().back()), 0.05f) << what;
}

}  // namespace

TEST(GameClips, EverySoundTheGameNamesIsMadeAndAudible) {
    for (const std::string& n : clips::EffectNames())
        ExpectAudible(clips::Effect(n), n);
    for (const auto& c : clips::UiSounds())
        ExpectAudible(c, c->name());
    for (int i = 0; i < 3; ++i)
        ExpectAudible(clips::CatVoice(i), "cat " + std::to_string(i));
    EXPECT_GT(clips::Effect("chaimu")->length(), 6.0);  // four notes down, four back up
    eng::log::SetConsoleEnabled(false);
    EXPECT_EQ(clips::Effect("nope"), nullptr);
}

TEST(GameClips, VoicedLinesExistForBothPlayersInEveryLanguage) {
    for (const std::string& line : clips::VoiceLineNames())
        for (bool boy : {false, true}) {
            const auto list = clips::VoiceLines(line, boy);
            ASSERT_EQ(list.size(), std::size_t(clips::kLanguageCount)) << line;
            // Language is the list index and also the name's suffix: "ohayou" at index 1 is
            // "ohayou_1" for the girl and "ohayou_boy_1" for the boy. The size assertion above
            // keeps the index in range.
            for (int lang = 0; lang < clips::kLanguageCount; ++lang)
                EXPECT_EQ(list[lang]->name(), line + (boy ? "_boy_" : "_") + std::to_string(lang));
        }
    // The girl's and boy's voices differ, and so do the languages.
    const auto girl = clips::VoiceLines("ohayou", false), boy = clips::VoiceLines("ohayou", true);
    for (const auto& c : {girl[0], girl[1], boy[1]})
        ExpectAudible(c, c->name());
    EXPECT_NE(girl[1]->samples(), boy[1]->samples());
    EXPECT_NE(girl[0]->frames(), girl[1]->frames());
}

TEST(MusicScores, ShippedScoresRenderIntoLoopsThatJoin) {
    // Must come before the folder is loaded by its relative name. The macro has to expand to a
    // string literal, since it is joined to the next one by the compiler.
    eng::Resources::SetRoot(VORNET_TEST_DATA "/../assets");
    const auto tracks = LoadMusicFolder("BGM");
    ASSERT_EQ(tracks.size(), 7u);
    // Rendering all seven is slow in sanitizer builds; one of each kind of arrangement serves.
    for (const char* name : {"MM_NOSFX_full", "CR2_Missing_You_FULL_Loop"}) {
        auto it =
            std::find_if(tracks.begin(), tracks.end(), [&](auto& t) { return t.first == name; });
        ASSERT_NE(it, tracks.end()) << name;
        const Stats s = Measure(it->second);
        EXPECT_TRUE(s.finite) << name;
        EXPECT_GT(s.rms, 0.03) << name;
        EXPECT_EQ(it->second->samples().size(), it->second->frames()) << name;
        // Played as a loop, the last sample runs into the first: the step across the seam is
        // no bigger than the steps around it (a loop cut off mid-note jumps there and clicks).
        const auto& x = it->second->samples();
        // The loop below reads up to x[64] from the front and back to x[size - 65]; on a shorter
        // clip the unsigned subtraction would wrap.
        ASSERT_GT(x.size(), 256u);
        float around = 0.0f;
        for (std::size_t i = 0; i < 64; ++i) {
            around = std::max(around, std::abs(x[i + 1] - x[i]));
            around = std::max(around, std::abs(x[x.size() - 2 - i] - x[x.size() - 1 - i]));
        }
        // With a largest neighbouring step of 0.01 the seam may jump 0.0201. The small constant
        // leaves room for rounding when both ends are nearly silent.
        EXPECT_LE(std::abs(x.front() - x.back()), 2.0f * around + 1e-4f) << name;
    }
    vornet::ResetForProcessStart();
}

TEST(MusicScores, BadScoresAreRefusedWithTheReason) {
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* json;
        const char* reason;
    };
    // Every text is well-formed JSON, so the refusal comes from the score's own rules. At four
    // beats a bar, 128 bars at tempo 40 last 128 * 4 * 60 / 40 = 768 s, far over the limit of 120.
    const Case cases[] = {
        {R"([1,2])", "object"},
        {R"({"tempo": 1e9})", "tempo"},
        {R"({"tempo": "fast"})", "tempo"},
        {R"({"bars": 0})", "bars"},
        {R"({"tempo": 40, "bars": 128})", "longer than 120"},
        {R"({"mode": "lydian-ish"})", "mode"},
        {R"({"progression": [0, 9]})", "0..6"},
        {R"({"progression": []})", "progression"},
        {R"({"lead": {"instrument": "kazoo"}})", "kazoo"},
        {R"({"lead": {"density": -1}})", "density"},
        {R"({"bass": {"style": "slap"}})", "style"},
        {R"({"drums": {"kick": "x.x"}})", "16 steps"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an earlier message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(MusicScore::Parse(Json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
    std::string error;
    auto ok = MusicScore::Parse(Json::parse(R"({"tempo": 120, "bars": 8})"), error);
    ASSERT_TRUE(ok) << error;
    // 8 bars * 4 beats * 60 / 120 = 16 s. The fields left out are no error.
    EXPECT_DOUBLE_EQ(ok->length(), 16.0);
}
