/*
 * Turns skinned renderers into draws and packs their bone palettes into fixed-size slots. Both
 * entry points filter renderers through Drawable and hand them to Append, which reuses a slot or
 * builds a new one; BuildSkinnedDrawList culls first, while CollectSkinned takes a whole subtree.
 * Both add to the list they are given without clearing it, so a fresh frame needs an empty one.
 */
#include "engine/render/SkinnedDraw.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

namespace {

bool Append(const SkinnedMeshRenderer& r, float distance, SkinnedDrawList& out) {
    constexpr std::size_t kSlot = SkinnedMesh::kMaxBones;
    const std::size_t n = r.bones.size();
    if (n == 0 || n > kSlot) return false;
    const std::pair<const void*, const void*> key{r.inverseBind.get(), r.bones[0].get()};
    // A key is stored only once its palette is built, so a match can reuse the matrices as they
    // are.
    for (std::size_t s = out.slotKeys.size(); s-- > 0;)
        if (out.slotKeys[s] == key) {
            out.draws.push_back({r.mesh, r.material, r.castShadows, s, n, distance});
            return true;
        }
    const std::size_t slot = out.slotKeys.size();
    out.palettes.resize((slot + 1) * kSlot, glm::mat4(1.0f));
    if (!r.BuildPalette(std::span<glm::mat4>(out.palettes).subspan(slot * kSlot, n))) {
        // Undoes the growth so palettes keeps kMaxBones matrices per key; the next new skin then
        // takes this slot.
        out.palettes.resize(slot * kSlot);
        return false;
    }
    out.slotKeys.push_back(key);
    out.draws.push_back({r.mesh, r.material, r.castShadows, slot, n, distance});
    return true;
}

bool Drawable(const SkinnedMeshRenderer& r) {
    return r.enabled() && r.mesh && r.material && !r.gameObject().isDestroying();
}

}  // namespace

void BuildSkinnedDrawList(Engine& engine, const Camera& camera, float aspect,
                          SkinnedDrawList& out) {
    const glm::vec3 eye = camera.transform().position();
    const Frustum frustum(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
        for (SkinnedMeshRenderer* r : scene->FindObjectsOfType<SkinnedMeshRenderer>()) {
            if (!Drawable(*r)) continue;
            glm::vec3 centre;
            float radius = 0.0f;
            if (!r->WorldBounds(centre, radius)) continue;
            const float distance = glm::distance(centre, eye);
            if (!camera.WithinCullDistance(r->gameObject().layer(), distance, radius) ||
                !frustum.Intersects(centre, radius)) {
                ++out.culledObjects;
                continue;
            }
            // With the centre 10 m away and a radius of 2 the distance is 8; an eye inside the
            // sphere gives 0.
            if (!Append(*r, std::max(distance - radius, 0.0f), out)) continue;
            ++out.visibleObjects;
            r->lastVisibleFrame = engine.time().frameCount;
        }
}

// Distance 0 keeps these draws inside any distance limit; the counters and lastVisibleFrame stay
// untouched.
void CollectSkinned(GameObject& root, SkinnedDrawList& out) {
    std::vector<SkinnedMeshRenderer*> rs;
    root.GetComponentsInChildren(rs);
    for (SkinnedMeshRenderer* r : rs)
        if (Drawable(*r)) Append(*r, 0.0f, out);
}

}  // namespace eng
