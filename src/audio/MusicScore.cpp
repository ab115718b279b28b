/*
 * Turns JSON scores into looping music. LoadMusicFolder parses every document in a folder and
 * wraps each good score in a deferred clip; Parse checks names, ranges and sizes, and Render
 * relies on those checks when it indexes patterns and picks styles. Render mixes pad, bass, drums
 * and lead into one buffer, then folds the tail back to the start. All chance comes from the
 * lead's seed and from positions in the score, so a score sounds the same each time.
 */
#include "src/audio/MusicScore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "src/audio/Synth.h"

namespace vornet {

using namespace synth;
using Json = nlohmann::ordered_json;

namespace {

// The names Parse accepts. A new one also needs a branch in Note, or it would sound as the pad.
constexpr const char* kInstruments[] = {"piano",  "bell",    "pluck", "organ",
                                        "square", "strings", "pad"};
constexpr const char* kModes[] = {"major", "minor", "harmonic", "dorian", "phrygian"};
constexpr const char* kBassStyles[] = {"root", "walk", "ostinato", "drone"};

template <std::size_t N>
bool OneOf(const std::string& s, const char* const (&list)[N]) {
    return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

// Semitones above the root for the seven degrees of each mode. Degree divides by 7, so every table
// must have exactly seven entries.
constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11}, kMinor[] = {0, 2, 3, 5, 7, 8, 10},
              kHarmonic[] = {0, 2, 3, 5, 7, 8, 11}, kDorian[] = {0, 2, 3, 5, 7, 9, 10},
              kPhrygian[] = {0, 1, 3, 5, 7, 8, 10};

// Any name without a test here falls back to major, so a mode added to kModes must be added here
// too.
const int* Scale(const std::string& mode) {
    if (mode == "minor") return kMinor;
    if (mode == "harmonic") return kHarmonic;
    if (mode == "dorian") return kDorian;
    if (mode == "phrygian") return kPhrygian;
    return kMajor;
}

// MIDI note of scale degree `d` (any integer, wrapping into octaves) above `root`.
int Degree(const int* scale, int root, int d) {
    // Rounds down for negative degrees too, which keeps the index in 0..6. In major with root 60,
    // d = 9 gives octave 1 and index 2, so 76; d = -1 gives octave -1 and index 6, so 59.
    const int oct = d >= 0 ? d / 7 : -((-d + 6) / 7);
    return root + 12 * oct + scale[d - 7 * oct];
}

// Reads an optional number with both limits included. A missing key is a success that leaves out
// as it was, so callers put the default there first. On failure out is untouched and error says
// why.
bool Number(const Json& j, const char* key, double lo, double hi, double& out, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    // The type test must come first: asking nlohmann's json for a double from a value that is not
    // a number throws.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo ||
        v.get<double>() > hi) {
        error = fmt::format("'{}' must be a number in {}..{}", key, lo, hi);
        return false;
    }
    out = v.get<double>();
    return true;
}

bool Text(const Json& j, const char* key, std::string& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        error = fmt::format("'{}' must be a text", key);
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

// An empty or missing pattern means the drum is silent. Otherwise it must have exactly 16
// characters, because Render indexes it by step 0..15 with no check of its own.
bool Pattern(const Json& j, const char* key, std::string& out, std::string& error) {
    if (!Text(j, key, out, error)) return false;
    if (!out.empty() && (out.size() != 16 || out.find_first_not_of("x.") != std::string::npos)) {
        error = fmt::format("drum pattern '{}' must be 16 steps of 'x' and '.'", key);
        return false;
    }
    return true;
}

// Adds one note to the buffer. Several instruments sound longer than dur, so notes overlap, and
// bell ignores dur altogether. The seed matters only to pluck.
void Note(Buffer& b, const std::string& inst, double t, double dur, double f, double amp,
          unsigned seed) {
    if (inst == "piano") {
        const Env e{0.003, 0.45, 0.0, 0.05};
        // Lets the note ring 0.6 s past its written length, up to 2 s: 0.25 s becomes 0.85 s, and
        // 1.8 s becomes 2 s.
        const double d = std::min(dur + 0.6, 2.0);
        Tone(b, t, d, f, amp, Wave::Sine, e);
        Tone(b, t, d, 2 * f, amp * 0.35, Wave::Sine, {0.003, 0.25, 0.0, 0.05});
        Tone(b, t, d, 3 * f, amp * 0.12, Wave::Sine, {0.003, 0.15, 0.0, 0.05});
    } else if (inst == "bell") {
        Bell(b, t, f, amp * 0.7, 0.7);
    } else if (inst == "pluck") {
        Pluck(b, t, f, amp, dur + 0.25, seed);
    } else if (inst == "organ") {
        const Env e{0.02, 0.0, 1.0, 0.05};
        Tone(b, t, dur, f, amp * 0.6, Wave::Sine, e);
        Tone(b, t, dur, 2 * f, amp * 0.3, Wave::Sine, e);
        Tone(b, t, dur, 4 * f, amp * 0.15, Wave::Sine, e);
    } else if (inst == "square") {
        Tone(b, t, dur, f, amp * 0.35, Wave::Square, {0.005, 0.15, 0.4, 0.03});
    } else if (inst == "strings") {
        const Env e{0.25, 0.0, 1.0, 0.3};
        // Two voices slightly apart in pitch beat against each other and sound fuller: at 440 Hz
        // they are 441.32 and 438.68 Hz, about 2.6 beats a second.
        Tone(b, t, dur + 0.3, f * 1.003, amp * 0.5, Wave::Triangle, e, 0, 0.12);
        Tone(b, t, dur + 0.3, f * 0.997, amp * 0.5, Wave::Triangle, e, 0, 0.1);
    } else {  // pad
        const Env e{0.6, 0.0, 1.0, 0.6};
        Tone(b, t, dur + 0.6, f * 1.002, amp * 0.5, Wave::Sine, e);
        Tone(b, t, dur + 0.6, f * 0.998, amp * 0.5, Wave::Triangle, e);
    }
}

// Takes 'k' for kick and 's' for snare; any other letter plays the hat. The kick has no noise in
// it and ignores the seed.
void Drum(Buffer& b, char which, double t, double amp, unsigned seed) {
    if (which == 'k') {
        Tone(b, t, 0.3, 120, amp, Wave::Sine, {0.001, 0.09, 0.0, 0.05}, 42);
    } else if (which == 's') {
        NoiseBurst(b, t, 0.18, amp * 0.8, {0.001, 0.05, 0.0, 0.05}, 6000, 400, seed);
        Tone(b, t, 0.1, 190, amp * 0.4, Wave::Triangle, {0.001, 0.03, 0.0, 0.03});
    } else {
        NoiseBurst(b, t, 0.05, amp * 0.35, {0.0005, 0.012, 0.0, 0.01}, 10000, 6000, seed);
    }
}

}  // namespace

// Starts from a default score and overwrites what the document gives, so every key is optional.
// The first problem ends the parse with a reason in error. Pass error in empty: the fallback
// messages below are set only when it is still empty.
std::optional<MusicScore> MusicScore::Parse(const Json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a score must be an object";
        return std::nullopt;
    }
    MusicScore s;
    double bars = s.bars, root = s.root;
    if (!Number(j, "tempo", 40, 240, s.tempo, error) || !Number(j, "bars", 1, 128, bars, error) ||
        !Number(j, "root", 24, 96, root, error) || !Text(j, "mode", s.mode, error))
        return std::nullopt;
    // Number lets fractions through and the cast drops them, so 8.9 bars become 8.
    s.bars = int(bars);
    s.root = int(root);
    if (!OneOf(s.mode, kModes)) {
        error = "unknown mode '" + s.mode + "'";
        return std::nullopt;
    }
    // Each value can be in range while the loop is far too long: 128 bars of four beats at tempo
    // 40 would last 768 s. This needs the final tempo and bars, so it comes after both are read.
    if (s.length() > 120.0) {
        error = fmt::format("a loop of {:.0f} s is longer than 120 s", s.length());
        return std::nullopt;
    }
    if (j.contains("progression")) {
        const Json& p = j["progression"];
        // An empty list must be refused, as Render takes the bar number modulo the list's size.
        if (!p.is_array() || p.empty() || p.size() > 64) {
            error = "'progression' must be a list of 1..64 scale degrees";
            return std::nullopt;
        }
        s.progression.clear();
        for (const Json& d : p) {
            if (!d.is_number_integer() || d.get<int>() < 0 || d.get<int>() > 6) {
                error = "scale degrees of 'progression' are 0..6";
                return std::nullopt;
            }
            s.progression.push_back(d.get<int>());
        }
    }
    if (j.contains("lead")) {
        const Json& l = j["lead"];
        // When a lead is given without an octave or seed, these values are used, not the ones the
        // default score holds.
        double oct = 0, seed = 1;
        if (!l.is_object() || !Text(l, "instrument", s.lead.instrument, error) ||
            !Number(l, "octave", -2, 2, oct, error) ||
            !Number(l, "density", 0, 1, s.lead.density, error) ||
            !Number(l, "seed", 0, 1e6, seed, error) ||
            !Number(l, "volume", 0, 1, s.lead.volume, error)) {
            // Number and Text leave their own message; error is still empty only when the object
            // test failed.
            if (error.empty()) error = "'lead' must be an object";
            return std::nullopt;
        }
        s.lead.octave = int(oct);
        s.lead.seed = unsigned(seed);
    }
    if (j.contains("pad")) {
        // The part exists as soon as its key does: an empty object gives a pad with default
        // settings, while no key means no pad. Bass and drums work the same way.
        Pad p;
        if (!j["pad"].is_object() || !Text(j["pad"], "instrument", p.instrument, error) ||
            !Number(j["pad"], "volume", 0, 1, p.volume, error)) {
            if (error.empty()) error = "'pad' must be an object";
            return std::nullopt;
        }
        s.pad = p;
    }
    // Runs after both parts are read, and checks the lead's instrument even if the document has no
    // lead. The null entry stands for a missing pad.
    for (const std::string* inst : {&s.lead.instrument, s.pad ? &s.pad->instrument : nullptr})
        if (inst && !OneOf(*inst, kInstruments)) {
            error = "unknown instrument '" + *inst + "'";
            return std::nullopt;
        }
    if (j.contains("bass")) {
        Bass b;
        if (!j["bass"].is_object() || !Text(j["bass"], "style", b.style, error) ||
            !Number(j["bass"], "volume", 0, 1, b.volume, error) || !OneOf(b.style, kBassStyles)) {
            // An unknown style sets no message of its own, so it gets this text as well.
            if (error.empty()) error = "'bass' needs a style of root, walk, ostinato or drone";
            return std::nullopt;
        }
        s.bass = b;
    }
    if (j.contains("drums")) {
        Drums d;
        const Json& dj = j["drums"];
        if (!dj.is_object() || !Pattern(dj, "kick", d.kick, error) ||
            !Pattern(dj, "snare", d.snare, error) || !Pattern(dj, "hat", d.hat, error) ||
            !Number(dj, "volume", 0, 1, d.volume, error)) {
            if (error.empty()) error = "'drums' must be an object";
            return std::nullopt;
        }
        s.drums = d;
    }
    return s;
}

// Mixes the whole loop into one buffer. The theme is composed first, then pad, bass and drums are
// added bar by bar, then the lead phrase by phrase. Everything is added at absolute times from the
// loop's start.
std::vector<float> MusicScore::Render() const {
    // Four beats to a bar and 16 steps to a bar: at tempo 120 a beat is 0.5 s, a bar 2 s and a
    // step 0.125 s.
    const double beat = 60.0 / tempo, bar = 4 * beat, step = bar / 16;
    const double len = length();
    Buffer b(Frames(len + 3.0), 0.0f);  // room for the ring of the last notes
    const int* scale = Scale(mode);
    // The multiplication wraps as unsigned arithmetic and spreads neighbouring seeds far apart;
    // the + 1 turns seed 0 into 1.
    Noise rnd(lead.seed * 2654435761u + 1);

    // The lead's theme: four bars composed once, then played again with small changes, so the
    // loop has a tune to recognise.
    struct Step {
        int offset;  // scale degrees above the chord root; -100 is a rest
        int length;  // in eighths
    };
    std::vector<Step> theme;
    int pos = 2;
    // Counts in eighths, eight to a bar, so 32 fill the four bars. Each pass draws play, length
    // and pitch in that order; changing it gives every existing seed another tune.
    for (int e = 0; e < 32;) {
        const bool play = rnd.Uniform() < lead.density;
        // A note lasts 1 to 3 eighths and a rest 1 or 2.
        const int n = 1 + int(rnd.Uniform() * (play ? 3 : 2));
        // Moves by at most two degrees, also during rests, so the tune mostly goes in small steps.
        // The clamp to -2..7 also keeps real offsets well away from the rest mark.
        pos = std::clamp(pos + int(std::lround((rnd.Uniform() - 0.5) * 4)), -2, 7);
        // Cuts the last entry to fit: a length of 3 starting at eighth 31 is stored as 1.
        theme.push_back({play ? pos : -100, std::min(n, 32 - e)});
        e += n;
    }
    for (int barNo = 0; barNo < bars; ++barNo) {
        const double t0 = barNo * bar;
        // The progression repeats for as long as there are bars: with four chords, bar 6 counted
        // from 0 uses entry 2.
        const int deg = progression[std::size_t(barNo) % progression.size()];
        const int chordRoot = Degree(scale, root, deg);
        // Stacks every other scale degree into a three-note chord, an octave down. Degree 4 in
        // major gives degrees 4, 6 and 8, which are 7, 11 and 14 semitones above the root.
        if (pad)
            for (int k : {0, 2, 4})
                Note(b, pad->instrument, t0, bar, Midi(Degree(scale, root, deg + k) - 12),
                     pad->volume * 0.5, 0);
        if (bass) {
            const double f = Midi(chordRoot - 24);
            const double a = bass->volume;
            if (bass->style == "root") {
                Tone(b, t0, 2 * beat * 0.9, f, a, Wave::Triangle, {0.005, 0.5, 0.3, 0.05});
                Tone(b, t0 + 2 * beat, 2 * beat * 0.9, f, a, Wave::Triangle,
                     {0.005, 0.5, 0.3, 0.05});
            } else if (bass->style == "walk") {
                // The steps above the chord root are 0, 2, 4 and 0: root, third, fifth and root
                // again.
                for (int q = 0; q < 4; ++q)
                    Tone(b, t0 + q * beat, beat * 0.85,
                         Midi(Degree(scale, root, deg + (q * 2) % 6) - 24), a, Wave::Triangle,
                         {0.005, 0.3, 0.4, 0.04});
            } else if (bass->style == "ostinato") {
                // Eight eighths to the bar, with the fourth and eighth an octave higher.
                for (int q = 0; q < 8; ++q)
                    Tone(b, t0 + q * beat / 2, beat * 0.4, q % 4 == 3 ? f * 2 : f, a, Wave::Saw,
                         {0.003, 0.08, 0.3, 0.03});
            } else {
                // Parse lets no other style through, so this is the drone: the root held for the
                // bar with a quieter fifth, 1.5 times its pitch.
                Tone(b, t0, bar, f, a, Wave::Sine, {0.3, 0, 1, 0.3}, 0, 0.05);
                Tone(b, t0, bar, f * 1.5, a * 0.4, Wave::Sine, {0.3, 0, 1, 0.3});
            }
        }
        if (drums)
            for (int sN = 0; sN < 16; ++sN) {
                const double t = t0 + sN * step;
                // A separate seed for each step of the loop, so repeated hits do not share the
                // same noise: step 5 of bar 2 gets 38.
                const unsigned seed = unsigned(barNo * 16 + sN + 1);
                if (!drums->kick.empty() && drums->kick[sN] == 'x')
                    Drum(b, 'k', t, drums->volume, seed);
                if (!drums->snare.empty() && drums->snare[sN] == 'x')
                    Drum(b, 's', t, drums->volume, seed);
                if (!drums->hat.empty() && drums->hat[sN] == 'x')
                    Drum(b, 'h', t, drums->volume, seed);
            }
    }
    // The melody runs over four-bar phrases; every other phrase moves a few notes.
    const int phrases = (bars + 3) / 4;
    // The phrase count is rounded up, so six bars make two phrases and the second is cut short by
    // the break below.
    for (int p = 0; p < phrases; ++p) {
        int e = 0;
        for (const Step& s : theme) {
            const int barNo = p * 4 + e / 8;
            if (barNo >= bars) break;
            if (s.offset != -100) {
                const int deg = progression[std::size_t(barNo) % progression.size()];
                int off = s.offset;
                // In odd phrases, notes starting at eighths 2, 3, 8, 9, 14, 15 and so on go up two
                // scale degrees; the rest repeat the theme.
                if (p % 2 == 1 && (e / 2) % 3 == 1) off += 2;
                // The added and removed octaves cancel, so octave 0 puts the lead at the score's
                // root: root 60 in major with degree 2 gives 64.
                const int note = Degree(scale, root + 12 * (lead.octave + 1), deg + off) - 12;
                // Sounds for 90% of the written length, which separates the notes: two eighths at
                // tempo 120 last 0.45 s.
                Note(b, lead.instrument, p * 4 * bar + e * beat / 2, s.length * beat / 2 * 0.9,
                     Midi(note), lead.volume, unsigned(p * 100 + e + 7));
            }
            e += s.length;
        }
    }
    // Wrap the ring-out past the loop point onto its start, so the loop joins without a gap.
    const std::size_t n = Frames(len);
    for (std::size_t i = n; i < b.size(); ++i)
        b[i - n] += b[i];
    b.resize(n);
    // Comes after the wrap, because adding the tail to the start can raise the peak.
    Normalise(b, 0.7f);
    return b;
}

std::vector<std::pair<std::string, eng::ClipRef>> LoadMusicFolder(std::string_view folder) {
    std::vector<std::pair<std::string, eng::ClipRef>> out;
    for (auto& [path, doc] : eng::Resources::LoadAll(folder)) {
        // Keeps the part after the last slash. With no slash, npos + 1 is 0 and the whole path is
        // the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        std::string error;
        auto score = MusicScore::Parse(doc, error);
        // A bad score costs only its own track; the others still load.
        if (!score) {
            eng::log::Warn("music '{}': {}; track left out", path, error);
            continue;
        }
        // Must agree with the length Render cuts its buffer to; both use Frames on the score's
        // length.
        const std::size_t frames = Frames(score->length());
        // The closure owns a copy of the score, so it can render after this loop has moved on.
        out.emplace_back(name, eng::AudioClip::Deferred(name, kRate, frames,
                                                        [s = *score] { return s.Render(); }));
    }
    return out;
}

}  // namespace vornet
