/*
 * Builds named clips whose samples are synthesised later: each clip gets its frame count at once
 * and a closure that fills the buffer when the sound is needed. Effects, UI sounds and cat voices
 * go through Make, which fixes length and level around a recipe; spoken lines take their syllables
 * from LineText and go through Speak instead. Seeds are constants or come from the clip name, so
 * no state is shared between clips.
 */
#include "src/audio/GameClips.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "src/audio/Synth.h"
#include "src/audio/Voice.h"

namespace vornet::clips {

using namespace synth;

namespace {

using Recipe = std::function<void(Buffer&)>;

// Each name needs an entry under the same key in Recipes(), matched exactly and by case; a name
// listed here alone would make Effect return null.
const std::vector<std::string> kEffectNames = {
    "Camera", "Phone",     "Drink", "horu",    "umeru",   "fireplace", "toilet",
    "door",   "doorclose", "gun",   "shimeru", "akeru",   "taiko",     "chaimu",
    "kiduku", "jump",      "hit",   "attack",  "footstep"};
// These must match the first column of the table in LineText, which decides whether VoiceLines
// knows a line.
const std::vector<std::string> kVoiceLineNames = {"pick", "fllowMe", "fire", "go",  "ohayou",
                                                  "bye",  "stop",    "call", "club"};

// Wraps a recipe into a deferred clip. The closure runs after Make has returned, so it holds its
// own copies of the frame count, peak and recipe.
eng::ClipRef Make(std::string name, double seconds, float peak, Recipe recipe) {
    const std::size_t frames = Frames(seconds);
    return eng::AudioClip::Deferred(std::move(name), kRate, frames, [frames, peak, recipe] {
        Buffer b(frames, 0.0f);
        recipe(b);
        // The clip was declared with this many frames, so the buffer is brought back to that size
        // if the recipe changed it. This comes before the level and click steps so that they work
        // on just the samples that are kept.
        b.resize(frames);
        Normalise(b, peak);
        Declick(b);
        return b;
    });
}

// The seconds value is the declared clip length; a recipe's layers have to fit inside it, since
// what runs past the end is cut.
struct EffectRecipe {
    double seconds;
    float peak;
    Recipe recipe;
};

// The recipes, by SoundMgr name. A const table built on demand; nothing here is state.
std::map<std::string, EffectRecipe, std::less<>> Recipes() {
    std::map<std::string, EffectRecipe, std::less<>> r;
    // The school chime: four notes down and back up, as school bells ring.
    r["chaimu"] = {9.0, 0.7f, [](Buffer& b) {
                       const int notes[] = {76, 72, 74, 67, 67, 74, 76, 72};
                       // Notes start 0.95 s apart, with 0.4 s more before the second half: the
                       // first four at 0.05, 1.0, 1.95 and 2.9 s, the fifth at 4.25 s. The last
                       // starts at 7.1 s, which leaves 1.9 s of the clip for its ring.
                       for (int i = 0; i < 8; ++i)
                           Bell(b, 0.05 + i * 0.95 + (i >= 4 ? 0.4 : 0.0), Midi(notes[i]), 0.5,
                                1.1);
                   }};
    r["door"] = {
        0.9, 0.8f, [](Buffer& b) {
            Tone(b, 0.0, 0.6, 180, 0.25, Wave::Saw, {0.05, 0.0, 1, 0.15}, 260, 0.8);  // the creak
            // The noise and the 70 Hz tone start together at 0.55 s, while the creak is just
            // ending, so they are heard as one knock.
            NoiseBurst(b, 0.55, 0.3, 0.9, {0.002, 0.06, 0, 0.05}, 500, 0, 11);
            Tone(b, 0.55, 0.25, 70, 0.6, Wave::Sine, {0.002, 0.07, 0, 0.05});
        }};
    r["doorclose"] = {
        0.6, 0.85f, [](Buffer& b) {
            Tone(b, 0.0, 0.35, 60, 0.8, Wave::Sine, {0.002, 0.08, 0, 0.05}, 45);
            NoiseBurst(b, 0.0, 0.3, 0.8, {0.001, 0.05, 0, 0.05}, 700, 0, 12);
            NoiseBurst(b, 0.22, 0.05, 0.5, {0.001, 0.01, 0, 0.01}, 6000, 2000, 13);  // the latch
        }};
    r["akeru"] = {0.8, 0.7f, [](Buffer& b) {
                      NoiseBurst(b, 0.0, 0.7, 0.8, {0.15, 0.0, 1, 0.3}, 1500, 300, 14);
                      // Starts at 0.65 s, overlapping the last 0.05 s of the slide, so there is no
                      // gap between the slide and its stop.
                      NoiseBurst(b, 0.65, 0.1, 0.6, {0.001, 0.02, 0, 0.02}, 3000, 800, 15);
                  }};
    r["shimeru"] = {0.8, 0.7f, [](Buffer& b) {
                        NoiseBurst(b, 0.0, 0.6, 0.7, {0.05, 0.0, 1, 0.1}, 1200, 250, 16);
                        // The thud and the click after it share the start 0.58 s, just before the
                        // slide ends at 0.6 s; move them together.
                        Tone(b, 0.58, 0.2, 110, 0.7, Wave::Sine, {0.001, 0.04, 0, 0.05});
                        NoiseBurst(b, 0.58, 0.12, 0.8, {0.001, 0.02, 0, 0.02}, 4000, 900, 17);
                    }};
    r["horu"] = {
        0.9, 0.8f, [](Buffer& b) {
            // Two strokes, at 0.05 and 0.47 s. Adding i to the seed gives each its own noise, so
            // the second is not a copy of the first.
            for (int i = 0; i < 2; ++i) {
                NoiseBurst(b, 0.05 + i * 0.42, 0.3, 0.9, {0.01, 0.08, 0.1, 0.08}, 900, 80, 20 + i);
                Tone(b, 0.05 + i * 0.42, 0.12, 90, 0.4, Wave::Sine, {0.002, 0.03, 0, 0.03});
            }
        }};
    r["umeru"] = {1.0, 0.7f, [](Buffer& b) {
                      NoiseBurst(b, 0.0, 0.9, 0.8, {0.08, 0.35, 0.2, 0.25}, 2200, 400, 22);
                      NoiseBurst(b, 0.5, 0.2, 0.5, {0.01, 0.06, 0, 0.05}, 600, 0, 23);
                  }};
    r["fireplace"] = {3.0, 0.7f, [](Buffer& b) {
                          NoiseBurst(b, 0.0, 3.0, 0.6, {0.3, 0.0, 1, 0.5}, 400, 0, 24);
                          // A fixed seed keeps the crackle the same on each render. Every pass
                          // draws the time first and the loudness second, so changing the order or
                          // number of draws changes the whole pattern.
                          Noise n(25);
                          for (int i = 0; i < 40; ++i) {
                              // Scaling by 2.9 rather than 3.0 leaves the latest crackle room for
                              // its 0.02 s before the clip ends.
                              const double t = n.Uniform() * 2.9;
                              NoiseBurst(b, t, 0.02, 0.4 + 0.5 * n.Uniform(),
                                         {0.0005, 0.004, 0, 0.005}, 8000, 1500, 26 + i);
                          }
                      }};
    r["toilet"] = {
        2.6, 0.7f, [](Buffer& b) {
            NoiseBurst(b, 0.0, 0.08, 0.5, {0.001, 0.02, 0, 0.02}, 3000, 500, 70);  // the lever
            NoiseBurst(b, 0.1, 2.4, 0.9, {0.25, 0.9, 0.2, 0.6}, 1800, 150, 71);
            NoiseBurst(b, 0.4, 2.0, 0.4, {0.4, 0.0, 1, 0.8}, 500, 60, 72);
        }};
    r["gun"] = {0.7, 0.95f, [](Buffer& b) {
                    NoiseBurst(b, 0.0, 0.5, 1.0, {0.0005, 0.06, 0, 0.1}, 7000, 200, 30);
                    Tone(b, 0.0, 0.3, 120, 0.9, Wave::Sine, {0.0005, 0.07, 0, 0.05}, 40);
                }};
    r["taiko"] = {1.0, 0.9f, [](Buffer& b) {
                      Tone(b, 0.0, 0.9, 95, 1.0, Wave::Sine, {0.001, 0.25, 0, 0.1}, 60);
                      NoiseBurst(b, 0.0, 0.08, 0.4, {0.0005, 0.02, 0, 0.03}, 1500, 0, 31);
                  }};
    r["kiduku"] = {0.5, 0.7f, [](Buffer& b) {
                       Tone(b, 0.0, 0.12, Midi(84), 0.5, Wave::Square, {0.002, 0.05, 0.2, 0.03});
                       // Begins exactly where the first note ends, seven semitones higher.
                       Tone(b, 0.12, 0.3, Midi(91), 0.5, Wave::Square, {0.002, 0.1, 0.1, 0.1});
                   }};
    r["jump"] = {0.3, 0.6f, [](Buffer& b) {
                     Tone(b, 0.0, 0.28, 300, 0.5, Wave::Square, {0.003, 0.12, 0, 0.05}, 720);
                     NoiseBurst(b, 0.0, 0.1, 0.3, {0.001, 0.03, 0, 0.03}, 1200, 200, 32);
                 }};
    r["hit"] = {0.45, 0.9f, [](Buffer& b) {
                    Tone(b, 0.0, 0.3, 150, 1.0, Wave::Sine, {0.001, 0.06, 0, 0.05}, 55);
                    NoiseBurst(b, 0.0, 0.2, 0.8, {0.0005, 0.03, 0, 0.05}, 2500, 100, 33);
                }};
    // A soft shoe on a hard floor: a short low thud under a brush of grit.
    r["footstep"] = {0.16, 0.45f, [](Buffer& b) {
                         Tone(b, 0.0, 0.08, 110, 0.8, Wave::Sine, {0.001, 0.04, 0, 0.03}, 70);
                         NoiseBurst(b, 0.0, 0.1, 0.5, {0.001, 0.03, 0, 0.04}, 1800, 150, 38);
                     }};
    r["attack"] = {0.4, 0.7f, [](Buffer& b) {
                       NoiseBurst(b, 0.0, 0.35, 0.9, {0.12, 0.0, 1, 0.2}, 2500, 700, 34);
                   }};
    r["Camera"] = {0.35, 0.7f, [](Buffer& b) {
                       NoiseBurst(b, 0.0, 0.03, 0.9, {0.0005, 0.008, 0, 0.01}, 9000, 2000, 35);
                       // A quiet layer that fills the gap between the two sharp clicks at 0 and
                       // 0.17 s.
                       NoiseBurst(b, 0.03, 0.12, 0.3, {0.01, 0.04, 0, 0.04}, 3000, 500, 36);
                       NoiseBurst(b, 0.17, 0.03, 0.8, {0.0005, 0.008, 0, 0.01}, 9000, 2000, 37);
                   }};
    r["Phone"] = {2.4, 0.6f, [](Buffer& b) {
                      for (int ring = 0; ring < 2; ++ring)
                          for (int k = 0; k < 10; ++k) {
                              // Pulses come every 0.08 s and last 0.07 s, which makes the trill.
                              // Ten of them end at 0.79 s, so 0.41 s of silence follows before the
                              // second ring at 1.2 s. The second ring is followed by the same
                              // silence, so the clip repeats evenly.
                              const double t = ring * 1.2 + k * 0.08;
                              Tone(b, t, 0.07, 1300, 0.4, Wave::Sine, {0.003, 0, 1, 0.01});
                              Tone(b, t, 0.07, 1600, 0.3, Wave::Sine, {0.003, 0, 1, 0.01});
                          }
                  }};
    r["Drink"] = {1.1, 0.7f, [](Buffer& b) {
                      // Three gulps, at 0.05, 0.38 and 0.71 s, each pitched a little above the
                      // last: the first uses 180 and 420, the third 240 and 500.
                      for (int i = 0; i < 3; ++i)
                          Tone(b, 0.05 + i * 0.33, 0.16, 180 + 30 * i, 0.7, Wave::Sine,
                               {0.01, 0.05, 0, 0.04}, 420 + 40 * i);
                  }};
    return r;
}

}  // namespace

const std::vector<std::string>& EffectNames() {
    return kEffectNames;
}

// Builds the whole table for one lookup, so callers should keep the clip rather than ask again
// each time it plays. Make receives a copy of the recipe, which lets the table go when this
// returns.
eng::ClipRef Effect(std::string_view name) {
    auto recipes = Recipes();
    auto it = recipes.find(name);
    if (it == recipes.end()) {
        eng::log::Warn("no sound effect named '{}'", name);
        return nullptr;
    }
    return Make(std::string(name), it->second.seconds, it->second.peak, it->second.recipe);
}

// The position in the list matches the number in the clip name, so inserting a sound anywhere but
// the end shifts the ones after it.
std::vector<eng::ClipRef> UiSounds() {
    return {
        Make("se_0", 0.08, 0.5f,
             [](Buffer& b) {  // a tick for choices
                 Tone(b, 0.0, 0.07, 1500, 0.6, Wave::Triangle, {0.001, 0.02, 0, 0.02});
             }),
        Make("se_1", 0.3, 0.55f,
             [](Buffer& b) {  // confirm: two notes up
                 Tone(b, 0.0, 0.12, Midi(79), 0.5, Wave::Triangle, {0.002, 0.06, 0.2, 0.03});
                 // Starts at 0.1 s, before the first note ends at 0.12 s, so the two run into each
                 // other.
                 Tone(b, 0.1, 0.18, Midi(86), 0.5, Wave::Triangle, {0.002, 0.08, 0.1, 0.06});
             }),
        Make("se_2", 0.6, 0.6f,
             [](Buffer& b) {  // saved: a bright arpeggio
                 const int notes[] = {72, 76, 79, 84};
                 // Bells start at 0, 0.09, 0.18 and 0.27 s, leaving 0.33 s for the last one to
                 // ring.
                 for (int i = 0; i < 4; ++i)
                     Bell(b, i * 0.09, Midi(notes[i]), 0.4, 0.25);
             }),
    };
}

eng::ClipRef CatVoice(int index) {
    struct Meow {
        double seconds, from, to;
    };
    const Meow m[] = {{0.6, 420, 700}, {0.7, 750, 380}, {0.3, 300, 260}};
    // A wrong index still gives a usable clip: -1 becomes 0 and 5 becomes 2. The clip name below
    // uses the corrected index, so it matches the sound.
    if (index < 0 || index > 2) {
        eng::log::Warn("index error: cat voice {}", index);
        index = std::clamp(index, 0, 2);
    }
    const Meow c = m[index];
    // The row is captured by value because the table is local to this call.
    return Make("CatVoice_" + std::to_string(index), c.seconds, 0.7f, [c](Buffer& b) {
        // A nasal "mi-a-o": a bright pulse whose overtones open up as the mouth does.
        Tone(b, 0.0, c.seconds, c.from, 0.5, Wave::Saw, {0.04, 0, 1, 0.12}, c.to, 0.3);
        // The two overtones use 2 and 3 times both pitches, so they stay in tune with the base
        // during the glide: for index 0, 420 to 700 goes with 840 to 1400 and 1260 to 2100. Their
        // longer attacks bring them in after it.
        Tone(b, 0.0, c.seconds, c.from * 2.0, 0.35, Wave::Sine, {0.12, 0, 1, 0.1}, c.to * 2.0);
        Tone(b, 0.0, c.seconds, c.from * 3.0, 0.2, Wave::Sine, {0.2, 0, 1, 0.08}, c.to * 3.0);
    });
}

const std::vector<std::string>& VoiceLineNames() {
    return kVoiceLineNames;
}

// Looks the line up by exact name. Language 0 picks Japanese and 2 English; any other number, not
// just 1, picks Chinese. The views point at string literals, so the result stays valid after the
// local table is gone.
std::string_view LineText(std::string_view line, int language) {
    struct Row {
        std::string_view line, ja, zh, en;
    };
    constexpr Row kRows[] = {
        {"pick", "yo i sho", "hei1 you1", "hup"},
        {"fllowMe", "tsu i te ki te", "gen1 wo3 lai2", "fol low me"},
        {"fire", "e i", "he4", "ha"},
        {"go", "i ke", "qu4", "go"},
        {"ohayou", "o ha yo u", "zao3 shang4 hao3", "good mor ning"},
        {"bye", "ba i ba i", "zai4 jian4", "bye bye"},
        {"stop", "to ma tte", "ting2 xia4", "stop"},
        {"call", "o i", "wei4", "hey"},
        {"club", "bu ka tsu", "she4 tuan2", "club"},
    };
    for (const Row& r : kRows)
        if (r.line == line) return language == 0 ? r.ja : language == 2 ? r.en : r.zh;
    // Empty means an unknown line; VoiceLines relies on this, so no row may have an empty text.
    return {};
}

// Gives one clip per language, with the language number as the index, or an empty list for an
// unknown line. Callers must check for empty before indexing.
std::vector<eng::ClipRef> VoiceLines(std::string_view line, bool boy) {
    std::vector<eng::ClipRef> out;
    if (LineText(line, 0).empty()) {
        eng::log::Warn("no voiced line named '{}'", line);
        return out;
    }
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string text(LineText(line, lang));
        // For example "ohayou_boy_0" or "ohayou_0". The seed is hashed from this name, so renaming
        // a line changes how it sounds, and girl and boy get separate seeds.
        const std::string name = std::string(line) + (boy ? "_boy_" : "_") + std::to_string(lang);
        // A stable hash: the same voice on every platform and standard library.
        const std::uint32_t seed = eng::Fnv1a32(name);
        // The length comes from the syllables alone, so it is known without speaking the line.
        const std::size_t frames = Frames(SpokenLength(text));
        out.push_back(eng::AudioClip::Deferred(name, kRate, frames, [text, boy, seed, frames] {
            Buffer b = Speak(text, boy, seed);
            // Holds the speech to the length declared for the clip, by cutting it or padding it
            // with silence.
            b.resize(frames);
            return b;
        }));
    }
    return out;
}

}  // namespace vornet::clips
