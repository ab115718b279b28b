#include "engine/render/DrawList.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

Frustum::Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);  // rows of m
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : planes)
        p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(glm::vec3 c, float r) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

DrawList BuildDrawList(Engine& engine, const Camera& camera, float aspect) {
    DrawList out;
    const glm::vec3 eye = camera.transform().position();
    const Frustum frustum(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    // Candidates by mesh and the material's hash, colour aside; a match is checked property by
    // property. Materials seen before are looked up by address first, as most renderers share
    // theirs.
    std::unordered_multimap<std::size_t, std::size_t> opaqueIndex, transIndex;
    std::unordered_map<const Material*, std::size_t> hashes;
    std::unordered_set<GameObject*> notified;
    for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) {
        for (MeshRenderer* r : scene->FindObjectsOfType<MeshRenderer>()) {
            if (!r->enabled() || !r->mesh || !r->material || r->gameObject().isDestroying())
                continue;
            const Transform& t = r->transform();
            const glm::mat4& model = t.localToWorld();
            const glm::vec3 centre(model[3]);
            const glm::vec3 s = t.lossyScale();
            const float radius = r->mesh->boundingRadius() *
                                 std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            if (!camera.WithinCullDistance(r->gameObject().layer(), glm::distance(centre, eye),
                                           radius) ||
                !frustum.Intersects(centre, radius)) {
                ++out.culledObjects;
                continue;
            }
            ++out.visibleObjects;
            const bool trans = r->material->transparent();
            auto& index = trans ? transIndex : opaqueIndex;
            auto& batches = trans ? out.transparent : out.opaque;
            const Material* m = r->material.get();
            auto [h, fresh] = hashes.try_emplace(m, 0);
            if (fresh) h->second = m->PropertiesHash(true);
            const std::size_t key = std::hash<const void*>{}(r->mesh.get()) ^ (h->second * 31u);
            std::size_t at = batches.size();
            for (auto [it, end] = index.equal_range(key); it != end; ++it) {
                const DrawBatch& b = batches[it->second];
                if (b.mesh == r->mesh &&
                    (b.material.get() == m || b.material->SameProperties(*m, true))) {
                    at = it->second;
                    break;
                }
            }
            if (at == batches.size()) {
                batches.push_back({r->mesh, r->material, r->castShadows, {}, {}});
                index.emplace(key, at);
            }
            DrawBatch& b = batches[at];
            b.models.push_back(model);
            b.tints.push_back(m->colour());
            b.castShadows = b.castShadows || r->castShadows;
            // The hook reaches the drawn object and every object above it, once each per
            // list: a component on a group (a clock whose hands and face are its children)
            // hears that its group is about to be drawn. Once an object is notified so are
            // all its ancestors, so the climb stops there.
            for (GameObject* g = &r->gameObject(); g && notified.insert(g).second;
                 g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
                for (auto& c : g->components())
                    if (c->isActiveAndEnabled()) c->OnWillRenderObject();
        }
    }
    return out;
}

}  // namespace eng
