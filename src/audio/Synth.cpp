/*
 * Mixes notes into a mono float buffer. Each generator gets its sample range from Span, which
 * lengthens the buffer when needed, and adds to what is already there, so notes may overlap and
 * come in any order. Sums are not limited on the way and can pass 1, so Normalise and Declick
 * belong after the last note.
 */
#include "src/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vornet::synth {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

// The stages multiply, so in a note shorter than attack plus release they overlap and the level
// never reaches 1. With decay 0.1 and sustain 0.5, the level 0.1 s after the attack is 0.5 + 0.5 *
// 0.37, about 0.68.
double EnvAt(const Env& e, double t, double dur) {
    double g = e.attack > 0 && t < e.attack ? t / e.attack : 1.0;
    if (e.decay > 0 && t > e.attack)
        g *= e.sustain + (1.0 - e.sustain) * std::exp(-(t - e.attack) / e.decay);
    const double left = dur - t;
    if (e.release > 0 && left < e.release) g *= std::max(left, 0.0) / e.release;
    return g;
}

double WaveAt(Wave w, double phase) {  // phase in cycles
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Triangle:
            return 4.0 * std::abs(p - 0.5) - 1.0;
        case Wave::Square:
            return p < 0.5 ? 1.0 : -1.0;
        case Wave::Saw:
            return 2.0 * p - 1.0;
    }
    return 0.0;
}

// Index range of a note inside the buffer, growing it when the note runs past the end.
std::pair<std::size_t, std::size_t> Span(Buffer& b, double start, double dur) {
    const std::size_t a = Frames(std::max(start, 0.0));
    // The end is rounded from its own time, not from a rounded length, so a note ending where the
    // next starts leaves no gap. A negative length gives an end at or before the start, and the
    // callers' loops do not run.
    const std::size_t e = Frames(std::max(start + dur, 0.0));
    if (b.size() < e) b.resize(e, 0.0f);
    return {a, e};
}
}  // namespace

std::size_t Frames(double seconds) {
    return std::size_t(std::llround(std::max(seconds, 0.0) * kRate));
}

double Midi(double note) {
    // Note 69 is 440 Hz and 12 notes double it: note 60 gives about 261.6 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Noise::Next() {
    return float(Uniform() * 2.0 - 1.0);
}

double Noise::Uniform() {
    // A xorshift step would keep a zero state at zero for ever, which is why the constructor
    // replaces seed 0.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return double(s_) / 4294967296.0;
}

void Tone(Buffer& b, double start, double dur, double freq, double amp, Wave wave, Env env,
          double freqEnd, double vibrato) {
    auto [a, e] = Span(b, start, dur);
    double phase = 0.0;
    const double ratio = freqEnd > 0 && freq > 0 ? freqEnd / freq : 1.0;
    for (std::size_t i = a; i < e; ++i) {
        const double t = double(i - a) / kRate;
        double f = ratio == 1.0 ? freq : freq * std::pow(ratio, dur > 0 ? t / dur : 0.0);
        if (vibrato > 0) f *= std::pow(2.0, vibrato * std::sin(kTau * 5.5 * t) / 12.0);
        // Phase is summed step by step rather than computed as f * t, so a glide or vibrato bends
        // the pitch without a jump in the wave.
        phase += f / kRate;
        b[i] += float(amp * EnvAt(env, t, dur) * WaveAt(wave, phase));
    }
}

void NoiseBurst(Buffer& b, double start, double dur, double amp, Env env, double lowpassHz,
                double highpassHz, std::uint32_t seed) {
    auto [a, e] = Span(b, start, dur);
    Noise n(seed);
    const double lp = 1.0 - std::exp(-kTau * std::clamp(lowpassHz, 10.0, kRate / 2.0) / kRate);
    const double hp = highpassHz > 0 ? 1.0 - std::exp(-kTau * highpassHz / kRate) : 0.0;
    double low = 0.0, slow = 0.0;
    for (std::size_t i = a; i < e; ++i) {
        const double t = double(i - a) / kRate;
        low += lp * (n.Next() - low);
        // This slower average follows the low frequencies; subtracting it leaves the part above
        // highpassHz.
        slow += hp * (low - slow);
        const double x = highpassHz > 0 ? low - slow : low;
        b[i] += float(amp * EnvAt(env, t, dur) * x);
    }
}

void Bell(Buffer& b, double start, double freq, double amp, double ring) {
    const double partials[][3] = {
        {1.0, 1.0, 1.0}, {2.0, 0.5, 0.6}, {2.76, 0.35, 0.4}, {5.4, 0.2, 0.25}, {0.5, 0.25, 1.3}};
    // Each partial decays at its own rate: for 440 Hz the third sounds at about 1214 Hz and fades
    // with 0.4 of the ring time. The slowest is still audible at 1.5 rings, so the 0.05 s release
    // closes it.
    for (const auto& p : partials)
        Tone(b, start, ring * 1.5, freq * p[0], amp * p[1], Wave::Sine,
             {0.002, ring * p[2], 0.0, 0.05});
}

void Pluck(Buffer& b, double start, double freq, double amp, double dur, std::uint32_t seed) {
    auto [a, e] = Span(b, start, dur);
    // The delay line holds one cycle: 441 Hz needs 50 samples. The floor of 20 Hz avoids a
    // division by zero and bounds the line; the minimum of 2 keeps neighbouring entries distinct.
    const std::size_t period = std::max<std::size_t>(2, std::size_t(kRate / std::max(freq, 20.0)));
    std::vector<double> line(period);
    Noise n(seed);
    for (double& v : line)
        v = n.Next();
    std::size_t k = 0;
    for (std::size_t i = a; i < e; ++i) {
        const double t = double(i - a) / kRate;
        const std::size_t next = (k + 1) % period;
        const double out = line[k];
        // Averaging neighbours dulls the high partials on each pass, and 0.996 makes the whole
        // string die away.
        line[k] = 0.996 * 0.5 * (line[k] + line[next]);
        k = next;
        const double left = dur - t;
        b[i] += float(amp * out * (left < 0.02 ? left / 0.02 : 1.0));
    }
}

void Normalise(Buffer& b, float peak) {
    float m = 0.0f;
    for (float v : b)
        m = std::max(m, std::abs(v));
    if (m <= 1e-9f) return;
    const float k = peak / m;
    for (float& v : b)
        v *= k;
}

void Declick(Buffer& b, double seconds) {
    // At most half the buffer, so the two fades never overlap; an empty buffer gives n = 0 and
    // skips the division.
    const std::size_t n = std::min(Frames(seconds), b.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

}  // namespace vornet::synth
