#pragma once
#include <cstdint>
#include <random>

namespace eng {

// Seeded randomness; one per Engine so that a headless run with the same seed repeats exactly.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }
    // [min, max) for integers; max <= min gives min.
    int Range(int min, int max);
    // [min, max] for floats.
    float Range(float min, float max);
    float value() { return Range(0.0f, 1.0f); }
    std::mt19937& generator() { return gen_; }

  private:
    std::mt19937 gen_;
};

}  // namespace eng
