#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"

namespace eng {

class Engine;
class Camera;
class GameObject;

// One skinned draw: a mesh, its material and its bone palette (a slot of `palettes`).
struct SkinnedDraw {
    SkinnedMeshPtr mesh;
    MaterialPtr material;
    bool castShadows = true;
    std::size_t slot = 0;
    std::size_t boneCount = 0;
    float distance = 0.0f;  // from the camera's eye to the near side of the draw's bounds
};

// Palettes sit in slots of SkinnedMesh::kMaxBones matrices, so the whole frame's palettes go to
// the GPU in one upload and each draw binds its slot. Renderers of one character that share a
// skin (same bones, same inverse binds) share a slot.
struct SkinnedDrawList {
    std::vector<SkinnedDraw> draws;
    std::vector<glm::mat4> palettes;                            // slots * kMaxBones
    std::vector<std::pair<const void*, const void*>> slotKeys;  // (inverse binds, first bone)
    int visibleObjects = 0;
    int culledObjects = 0;
};

// Every active SkinnedMeshRenderer that `camera` sees, culled by the bounds of its current
// pose and its layer's cull distance. Visible renderers are stamped with this frame's number
// (their animators evaluate poses only for characters seen in the previous frame).
void BuildSkinnedDrawList(Engine& engine, const Camera& camera, float aspect, SkinnedDrawList& out);
// The skinned renderers under `root` (for the see-through pass), unculled.
void CollectSkinned(GameObject& root, SkinnedDrawList& out);

}  // namespace eng
