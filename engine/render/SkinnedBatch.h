#pragma once
// Groups a frame's skinned draws into instanced batches: draws of the same mesh whose materials
// draw the same but for their colour (equal properties, even as separate objects, as every
// dressed character has its own copies) become one instanced draw, each instance naming its
// palette slot and carrying its colour. Each pass keeps only the draws it needs: outlines and
// shadows only for characters near the camera.
//
//   SkinnedDrawList list;  BuildSkinnedDrawList(engine, camera, aspect, list);
//   for (const SkinnedBatch& b : BatchSkinned(list, SkinnedPass::Shadow, 20.0f)) ...
#include <vector>

#include "engine/render/SkinnedDraw.h"

namespace eng {

enum class SkinnedPass {
    Colour,       // opaque materials, lit
    Outline,      // opaque materials with an outline width: the inverted hull
    Shadow,       // opaque materials casting shadows: depth only, materials ignored
    Transparent,  // materials with alpha below 1
    Silhouette,   // every draw, materials ignored (the see-through pass)
};

struct SkinnedBatch {
    SkinnedMeshPtr mesh;
    MaterialPtr material;          // the first draw's; the others' differ at most in colour
    std::vector<float> slots;      // palette slot of each instance (a per-instance attribute)
    std::vector<glm::vec4> tints;  // each instance's material colour
};

// The batches of `pass`, in the order of their first draw. Draws farther from the camera than
// `maxDistance` (metres from the eye to the draw's bounds; 0 or less: no limit) are left out.
std::vector<SkinnedBatch> BatchSkinned(const SkinnedDrawList& list, SkinnedPass pass,
                                       float maxDistance = 0.0f);

}  // namespace eng
