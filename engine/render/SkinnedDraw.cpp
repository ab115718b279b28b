#include "engine/render/SkinnedDraw.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

namespace {

bool Append(const SkinnedMeshRenderer& r, SkinnedDrawList& out) {
    const std::size_t first = out.palettes.size(), n = r.bones.size();
    if (n == 0 || n > std::size_t(SkinnedMesh::kMaxBones)) return false;
    out.palettes.resize(first + n);
    if (!r.BuildPalette(std::span<glm::mat4>(out.palettes).subspan(first, n))) {
        out.palettes.resize(first);
        return false;
    }
    out.draws.push_back({r.mesh, r.material, r.castShadows, first, n});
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
            if (!camera.WithinCullDistance(r->gameObject().layer(), glm::distance(centre, eye),
                                           radius) ||
                !frustum.Intersects(centre, radius)) {
                ++out.culledObjects;
                continue;
            }
            if (!Append(*r, out)) continue;
            ++out.visibleObjects;
            r->lastVisibleFrame = engine.time().frameCount;
        }
}

void CollectSkinned(GameObject& root, SkinnedDrawList& out) {
    std::vector<SkinnedMeshRenderer*> rs;
    root.GetComponentsInChildren(rs);
    for (SkinnedMeshRenderer* r : rs)
        if (Drawable(*r)) Append(*r, out);
}

}  // namespace eng
