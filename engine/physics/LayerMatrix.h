#pragma once
#include <array>
#include <cstdint>

namespace eng {

// Which of the 32 layers collide with which. Symmetric; everything collides by default.
// Queries use their own layer masks and ignore this matrix.
class LayerMatrix {
  public:
    LayerMatrix() { rows_.fill(0xffffffffu); }
    bool Collides(int a, int b) const { return Valid(a) && Valid(b) && ((rows_[a] >> b) & 1u); }
    void Set(int a, int b, bool collide) {
        if (!Valid(a) || !Valid(b)) return;
        if (collide) {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        } else {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        }
    }
    std::uint32_t Mask(int layer) const { return Valid(layer) ? rows_[layer] : 0u; }

  private:
    static bool Valid(int l) { return l >= 0 && l < 32; }
    std::array<std::uint32_t, 32> rows_;
};

}  // namespace eng
