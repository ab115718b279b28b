/*
 * Groups skinned draws that can share one instanced call in a given pass. Each draw is filtered by
 * pass and distance, looked up by a key made from mesh and material, and added to a matching batch
 * or to a new one. Batches come out in the order of their first draw, whose material they keep.
 */
#include "engine/render/SkinnedBatch.h"

#include <unordered_map>

namespace eng {

namespace {

bool Wanted(const SkinnedDraw& d, SkinnedPass pass, float maxDistance) {
    // A limit of 0 or less means none; a draw exactly at the limit is kept.
    if (maxDistance > 0.0f && d.distance > maxDistance) return false;
    const Material& m = *d.material;
    switch (pass) {
        case SkinnedPass::Colour:
            return !m.transparent();
        case SkinnedPass::Outline:
            return !m.transparent() && m.outlineWidth() > 0.0f;
        case SkinnedPass::Shadow:
            return !m.transparent() && d.castShadows;
        case SkinnedPass::Transparent:
            return m.transparent();
        case SkinnedPass::Silhouette:
            return true;
    }
    return false;
}

// The shadow and silhouette passes draw no material, so any material of a mesh goes in the same
// batch.
bool IgnoresMaterial(SkinnedPass pass) {
    return pass == SkinnedPass::Shadow || pass == SkinnedPass::Silhouette;
}

bool Joins(const SkinnedBatch& b, const SkinnedDraw& d, SkinnedPass pass) {
    // Needed even after a key match, since different meshes can hash to the same key.
    if (b.mesh != d.mesh) return false;
    return IgnoresMaterial(pass) || b.material == d.material ||
           b.material->SameProperties(*d.material, true);
}

}  // namespace

std::vector<SkinnedBatch> BatchSkinned(const SkinnedDrawList& list, SkinnedPass pass,
                                       float maxDistance) {
    std::vector<SkinnedBatch> out;
    // Candidates by mesh and by the material's fingerprint (0 where materials are ignored); a hash
    // match is checked property by property.
    std::unordered_multimap<std::size_t, std::size_t> index;
    for (const SkinnedDraw& d : list.draws) {
        if (!d.mesh || !d.material || !Wanted(d, pass, maxDistance)) continue;
        const std::size_t fp = IgnoresMaterial(pass) ? 0 : d.material->PropertiesHash(true);
        const std::size_t key =
            std::hash<const void*>{}(d.mesh.get()) ^ (fp * 0x9e3779b97f4a7c15ull);
        // out.size() stands for "no batch found". The index stores positions rather than pointers
        // because `out` may reallocate as it grows.
        std::size_t at = out.size();
        auto [lo, hi] = index.equal_range(key);
        for (auto it = lo; it != hi; ++it)
            if (Joins(out[it->second], d, pass)) {
                at = it->second;
                break;
            }
        if (at == out.size()) {
            out.push_back({d.mesh, d.material, {}, {}});
            index.emplace(key, at);
        }
        // slots and tints stay parallel: entry n of both belongs to the batch's nth instance, so
        // each draw keeps its own colour.
        out[at].slots.push_back(float(d.slot));
        out[at].tints.push_back(d.material->colour());
    }
    return out;
}

}  // namespace eng
