#pragma once
// FNV-1a: a small hash whose value is the same on every CPU, compiler and standard library
// (std::hash is not), for seeds and keys that must not change between builds.
#include <cstdint>
#include <string_view>

namespace eng {

constexpr std::uint32_t Fnv1a32(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (char c : bytes)
        h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

static_assert(Fnv1a32("") == 2166136261u && Fnv1a32("a") == 0xe40c292cu);

}  // namespace eng
