/*
 * Derives a skinned mesh's matrices and culling sphere from where its bones stand now; both
 * methods fail once a bone is gone.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

bool SkinnedMeshRenderer::BuildPalette(std::span<glm::mat4> out) const {
    if (!inverseBind || inverseBind->size() != bones.size() || out.size() != bones.size())
        return false;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        GameObject* b = bones[i].get();
        // Earlier entries are already written, so on false the caller must discard out.
        if (!b) return false;
        out[i] = b->transform().localToWorld() * (*inverseBind)[i];
    }
    return true;
}

bool SkinnedMeshRenderer::WorldBounds(glm::vec3& centre, float& radius) const {
    if (bones.empty()) return false;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& h : bones) {
        GameObject* b = h.get();
        if (!b) return false;
        const glm::vec3 p(b->transform().localToWorld()[3]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    centre = (lo + hi) * 0.5f;
    const float margin = mesh ? mesh->boneMargin() : 0.0f;
    // The half diagonal reaches the box's corners, so every bone lies inside: a 2 by 1 by 2 box
    // gives 1.5.
    radius = glm::length(hi - lo) * 0.5f + margin;
    return true;
}

}  // namespace eng
