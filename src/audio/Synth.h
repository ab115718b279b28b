#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The small synthesiser every game clip is made with: oscillators, noise, envelopes, a plucked
// string and a bell, written into mono float buffers. Everything is deterministic (the noise
// has its own seed), so a clip sounds the same on every run.
namespace vornet::synth {

constexpr int kRate = 22050;
using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

// Linear attack, then an exponential decay towards `sustain` (time constant `decay`, 0 keeps
// the level), and a linear release over the last `release` seconds of the note.
struct Env {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

std::size_t Frames(double seconds);
double Midi(double note);  // frequency of a MIDI note number

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    float Next();      // -1..1
    double Uniform();  // 0..1

  private:
    std::uint32_t s_;
};

// Adds a tone from `start` for `dur` seconds; the pitch glides (exponentially) from `freq` to
// `freqEnd` when that is above 0. `vibrato` is a depth in semitones at 5.5 Hz.
void Tone(Buffer& b, double start, double dur, double freq, double amp, Wave wave, Env env,
          double freqEnd = 0.0, double vibrato = 0.0);
// Noise through a one-pole low-pass (and high-pass when `highpassHz` > 0).
void NoiseBurst(Buffer& b, double start, double dur, double amp, Env env, double lowpassHz,
                double highpassHz, std::uint32_t seed);
// Inharmonic partials with a long ring.
void Bell(Buffer& b, double start, double freq, double amp, double ring);
// Karplus-Strong plucked string.
void Pluck(Buffer& b, double start, double freq, double amp, double dur, std::uint32_t seed);
// Scales so the loudest sample is `peak`; a silent buffer stays silent.
void Normalise(Buffer& b, float peak);
// A short fade at both ends so a clip starts and ends without a click.
void Declick(Buffer& b, double seconds = 0.004);

}  // namespace vornet::synth
