/*
 * Computes a camera's matrices, its per-layer cull test and the choice of main camera. The view
 * comes from the object's transform and the projection from the public fields, which are limited
 * on use and not when set. WorldToViewportPoint combines both matrices.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"

namespace eng {

// The nearest edge of the sphere decides: with a limit of 50, an object at 55 with radius 6 is
// kept, since 49 <= 50. A layer outside 0 to 31 uses farClip.
bool Camera::WithinCullDistance(int layer, float distance, float radius) const {
    float limit = farClip;
    if (layer >= 0 && layer < 32 && layerCullDistances[std::size_t(layer)] > 0.0f)
        limit = std::min(limit, layerCullDistances[std::size_t(layer)]);
    return distance - radius <= limit;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Written as a negated test so that NaN also falls back.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 16.0f / 9.0f;
    const float n = std::max(nearClip, 1e-4f), f = std::max(farClip, n + 1e-3f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f), w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, n, f);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world, float aspect) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // Avoids dividing by zero for a point in the camera's plane. Behind the camera w is negative
    // and x and y come out mirrored, so callers must check z.
    const float w = std::fabs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Camera* Camera::Main(Engine& engine) {
    Camera* first = nullptr;
    for (Scene* s : {&engine.persistentScene(), &engine.activeScene()})
        for (Camera* c : s->FindObjectsOfType<Camera>()) {
            if (!c->enabled()) continue;
            // A tagged camera in the active scene still beats an untagged one found earlier.
            if (c->gameObject().CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
    return first;
}

void Camera::Inspect(Inspector& in) const {
    in.Field("fieldOfView", fieldOfView);
    in.Field("nearClipPlane", nearClip);
    in.Field("farClipPlane", farClip);
    in.Field("orthographic", orthographic);
    in.Field("orthographicSize", orthographicSize);
    in.Field("useOcclusionCulling", occlusionCulling);
    Inspector::Json d = Inspector::Json::array();
    for (float v : layerCullDistances)
        d.push_back(v);
    in.Field("layerCullDistances", d);
}

}  // namespace eng
