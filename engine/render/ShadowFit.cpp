#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

ShadowFit FitShadow(const ShadowFitInput& in) {
    ShadowFit out;
    const float nearD = std::max(in.nearClip, 0.01f);
    const float farD = std::max(in.distance, nearD + 1.0f);
    const float tanY = std::tan(glm::radians(std::clamp(in.fieldOfView, 1.0f, 170.0f)) * 0.5f);
    const float tanX = tanY * std::max(in.aspect, 0.01f);
    // The bounding sphere of the frustum slice: its centre on the view axis where the near and
    // far corners are equally far away (closed form), or at the far plane for wide views.
    const float k2 = tanX * tanX + tanY * tanY;
    float along = 0.5f * (nearD + farD) * (1.0f + k2);
    along = std::min(along, farD);
    const float rNear = std::sqrt((along - nearD) * (along - nearD) + nearD * nearD * k2);
    const float rFar = std::sqrt((farD - along) * (farD - along) + farD * farD * k2);
    out.radius = std::ceil(std::max(rNear, rFar));  // whole metres: the same every frame
    const glm::vec3 eye(in.cameraWorld[3]);
    const glm::vec3 forward = glm::normalize(glm::vec3(in.cameraWorld[2]));
    glm::vec3 centre = eye + forward * along;

    const glm::vec3 dir = glm::length(in.sunDirection) > 1e-6f ? glm::normalize(in.sunDirection)
                                                               : glm::vec3(0, -1, 0);
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Snap the centre to the texel grid of the light's view (fixed orientation per sun angle).
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    const int size = std::max(in.mapSize, 16);
    out.texel = 2.0f * out.radius / float(size);
    glm::vec3 ls = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    ls.x = std::floor(ls.x / out.texel) * out.texel;
    ls.y = std::floor(ls.y / out.texel) * out.texel;
    centre = glm::vec3(glm::inverse(lightView) * glm::vec4(ls, 1.0f));
    out.centre = centre;

    // Reach far back towards the sun so tall things outside the sphere still cast into it.
    const float back = out.radius + 300.0f;
    const glm::mat4 view = glm::lookAtLH(centre - dir * back, centre, up);
    const glm::mat4 proj =
        glm::orthoLH_NO(-out.radius, out.radius, -out.radius, out.radius, 1.0f, back + out.radius);
    out.viewProj = proj * view;
    return out;
}

}  // namespace eng
