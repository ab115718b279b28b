/*
 * Splits a .glb into its JSON document and binary bytes, lets a caller change either, and packs
 * the two again. Input that is too short gives empty parts, and JSON that does not parse gives a
 * discarded value, not an exception.
 */
#include "tools/animfixture/GlbEdit.h"

#include <cstdint>
#include <cstring>

#include "engine/anim/GlbWriter.h"

namespace vornet::fixtures {

namespace {
std::uint32_t U32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
    return v;
}
}  // namespace

GlbParts SplitGlb(std::string_view glb) {
    GlbParts parts;
    const std::uint32_t jsonLen = U32(glb, 12);
    if (glb.size() < 20 + std::size_t(jsonLen)) return parts;
    parts.doc = nlohmann::ordered_json::parse(glb.substr(20, jsonLen), nullptr, false);
    const std::size_t binAt = 20 + jsonLen;
    const std::uint32_t binLen = U32(glb, binAt);
    if (glb.size() >= binAt + 8 + binLen) parts.bin = std::string(glb.substr(binAt + 8, binLen));
    return parts;
}

std::string GlbParts::Pack() const {
    return eng::anim::PackGlb(doc.dump(), bin);
}

int GlbParts::AddView(const std::string& bytes) {
    // Padding comes first, so that the recorded offset is a multiple of 4: with 10 bytes in bin,
    // two zeros go in and the view starts at 12.
    while (bin.size() % 4)
        bin.push_back('\0');
    doc["bufferViews"].push_back(
        {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes.size()}});
    bin += bytes;
    doc["buffers"][0]["byteLength"] = bin.size();
    return static_cast<int>(doc["bufferViews"].size() - 1);
}

}  // namespace vornet::fixtures
