#pragma once
// The face textures: eyes, brows and mouth drawn on white, tinted by the body's skin colour in
// the face material. Each face also has a blink variant (eyes closed) for the blinking swap.
#include <cstdint>
#include <vector>

namespace chargen {

inline constexpr int kFaceCount = 14;
inline constexpr int kFaceSize = 128;

std::vector<std::uint8_t> DrawFace(int no, bool blink);  // RGBA, top row first
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int w, int h);

}  // namespace chargen
