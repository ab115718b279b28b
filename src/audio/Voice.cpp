/*
 * Speaks a line by running a falling sawtooth through three parallel resonators and adding noise
 * at the start of syllables. Parse settles vowel, onset and tone beforehand; Speak then works
 * sample by sample, finding the syllable from the time, gliding the formants towards its vowel and
 * taking the pitch from ToneCurve. Phase, filter and noise state carry over between syllables, so
 * samples have to be computed in order.
 */
#include "src/audio/Voice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vornet::synth {

namespace {

constexpr double kLead = 0.05, kSyllable = 0.21, kTail = 0.12;

struct Syllable {
    char vowel = 'a';
    enum class Onset { None, Hiss, Breath, Stop, Soft } onset = Onset::None;
    int tone = 0;
};

std::vector<Syllable> Parse(std::string_view text) {
    std::vector<Syllable> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ')
            ++j;
        if (j > i) {
            const std::string w(text.substr(i, j - i));
            Syllable s;
            // The last vowel wins, so "hao3" becomes 'o' with tone 3; a word without one keeps the
            // default 'a'.
            for (char c : w)
                if (std::string_view("aeiou").find(c) != std::string_view::npos) s.vowel = c;
            if (std::isdigit(static_cast<unsigned char>(w.back()))) s.tone = w.back() - '0';
            // One letter decides: "shang4" is a Hiss because of its 's'. A word starting with a
            // vowel has no onset.
            const char c0 = w[0];
            if (std::string_view("szxcjqf").find(c0) != std::string_view::npos)
                s.onset = Syllable::Onset::Hiss;
            else if (c0 == 'h')
                s.onset = Syllable::Onset::Breath;
            else if (std::string_view("ktpgdb").find(c0) != std::string_view::npos)
                s.onset = Syllable::Onset::Stop;
            else if (std::string_view("mnlwyr").find(c0) != std::string_view::npos)
                s.onset = Syllable::Onset::Soft;
            out.push_back(s);
        }
        i = j;
    }
    // Speak reads syl[0] and syl.size() - 1, so there must be at least one entry; empty text
    // becomes a single 'a' of 0.38 s in all.
    if (out.empty()) out.push_back({});
    return out;
}

void Formants(char v, double f[3]) {
    switch (v) {
        case 'i':
            f[0] = 300, f[1] = 2300, f[2] = 3000;
            break;
        case 'u':
            f[0] = 350, f[1] = 1250, f[2] = 2250;
            break;
        case 'e':
            f[0] = 500, f[1] = 1900, f[2] = 2600;
            break;
        case 'o':
            f[0] = 450, f[1] = 850, f[2] = 2400;
            break;
        default:
            f[0] = 780, f[1] = 1250, f[2] = 2500;
            break;
    }
}

// Pitch factor of a tone over the syllable (u in 0..1).
double ToneCurve(int tone, double u, double lineU) {
    // Factors on the speaker's base pitch. Tone 3 falls from 0.9 to 0.75 at u = 0.6, where its
    // second half takes over and climbs to 1.05. In the default case lineU is the syllable index
    // over the count, so the extra final dip needs a line of six or more (5/6 is above 0.8).
    switch (tone) {
        case 1:
            return 1.15;
        case 2:
            return 0.92 + 0.3 * u;
        case 3:
            return u < 0.6 ? 0.9 - 0.15 * u / 0.6 : 0.75 + 0.3 * (u - 0.6) / 0.4;
        case 4:
            return 1.25 - 0.45 * u;
        default:
            return 1.1 - 0.25 * lineU - (lineU > 0.8 ? 0.1 * u : 0.0);
    }
}

// Two-pole filter that rings at f. A positive bandwidth keeps r below 1, so the ringing dies out,
// and a wider one ends it sooner. Set leaves y1 and y2 alone, so it can retune on every sample
// without a click.
struct Resonator {
    double a1 = 0, a2 = 0, g = 0, y1 = 0, y2 = 0;
    void Set(double f, double bw) {
        const double r = std::exp(-std::numbers::pi * bw / kRate);
        a1 = -2.0 * r * std::cos(2.0 * std::numbers::pi * f / kRate);
        a2 = r * r;
        g = 1.0 - r;
    }
    double Run(double x) {
        const double y = g * x - a1 * y1 - a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

double SpokenLength(std::string_view syllables) {
    return kLead + kSyllable * double(Parse(syllables).size()) + kTail;
}

Buffer Speak(std::string_view text, bool boy, std::uint32_t seed) {
    const std::vector<Syllable> syl = Parse(text);
    const double len = SpokenLength(text);
    Buffer b(Frames(len), 0.0f);
    const double f0 = boy ? 128.0 : 245.0;
    const double scale = boy ? 1.0 : 1.17;
    Noise noise(seed);
    Resonator res[3];
    double cur[3];
    Formants(syl[0].vowel, cur);
    double phase = 0.0, lowNoise = 0.0;
    const double voicedEnd = kLead + kSyllable * double(syl.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double st = (t - kLead) / kSyllable;
        // The lead-in gives a negative st, which must be raised to 0 before the unsigned cast; the
        // tail stays on the last syllable. At t = 0.30, st is 1.19: syllable 1, u = 0.19.
        const std::size_t k = std::min(syl.size() - 1, std::size_t(std::max(st, 0.0)));
        const double u = std::clamp(st - double(k), 0.0, 1.0);
        const Syllable& s = syl[k];
        double target[3];
        Formants(s.vowel, target);
        for (int j = 0; j < 3; ++j) {
            // Closing 0.4 percent of the gap per sample gives a time constant of 250 samples,
            // about 11 ms, so the first vowel has settled before the 50 ms lead-in ends.
            cur[j] += (target[j] * scale - cur[j]) * 0.004;  // glide between vowels
            res[j].Set(cur[j], 60.0 + 30.0 * j);
        }
        const double f = f0 * ToneCurve(s.tone, u, double(k) / double(syl.size()));
        phase += f / kRate;
        phase -= std::floor(phase);
        const double pulse = 1.0 - 2.0 * phase;  // bright source the formants shape
        // Each syllable swells and dips so the words separate.
        double amp =
            t < kLead || t > voicedEnd ? 0.0 : std::sin(std::numbers::pi * std::min(1.0, u * 1.15));
        // As shares of a syllable: about 59 ms for a hiss, 25 ms for the others.
        const double onsetLen = s.onset == Syllable::Onset::Hiss ? 0.28 : 0.12;
        double consonant = 0.0;
        if (u < onsetLen && s.onset != Syllable::Onset::None && t >= kLead) {
            // A hiss is the noise minus its smoothed copy, a breath is the smoothed copy itself,
            // and a stop is raw noise for the first 10 ms or so. Soft onsets add no noise and only
            // hold the voice down.
            const double n = noise.Next();
            if (s.onset == Syllable::Onset::Hiss)
                consonant = 0.35 * (n - lowNoise);
            else if (s.onset == Syllable::Onset::Breath)
                consonant = 0.25 * lowNoise;
            else if (s.onset == Syllable::Onset::Stop && u < 0.05)
                consonant = 0.6 * n;
            lowNoise += 0.2 * (n - lowNoise);
            amp *= s.onset == Syllable::Onset::Soft ? 0.6 : 0.3 + 0.7 * u / onsetLen;
        }
        // The filters run through silent stretches too, so they are already ringing when amp
        // opens.
        const double voiced =
            res[0].Run(pulse) * 1.0 + res[1].Run(pulse) * 0.6 + res[2].Run(pulse) * 0.3;
        b[i] = float(amp * voiced + consonant);
    }
    // The peak is set here, so the weights above matter only relative to each other.
    Normalise(b, 0.8f);
    Declick(b);
    return b;
}

}  // namespace vornet::synth
