/*
 * Keeps a set of falling points around the main camera and draws them as line segments while it
 * rains or snows. LateUpdate asks SkyAt what falls, moves the points, puts those that leave the
 * box back at its top, and hands the segments to the renderer.
 */
#include "src/world/WeatherFall.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "src/core/VariableMgr.h"
#include "src/world/SkyPalette.h"

namespace vornet::world {

float WeatherFall::Next() {
    random_ = random_ * 1664525u + 1013904223u;
    // Drops the weaker low 8 bits; the 24 left fit a float exactly, so the result runs from 0 up
    // to just below 1.
    return float(random_ >> 8) / float(1u << 24);
}

void WeatherFall::LateUpdate() {
    eng::Renderer* renderer = engine().GetSystem<eng::Renderer>();
    TimeWeatherService* clock = VariableMgr::timeWeatherService.get();
    if (!renderer || !renderer->hasWindow() || !clock) return;
    const SkyLook look =
        SkyAt(clock->dayFraction() * 24.0f, clock->weatherCode(), clock->temperature);
    if (look.fall == SkyLook::Fall::None) {
        falling_.clear();
        return;
    }
    if (!camera_) camera_ = eng::Camera::Main(engine());
    eng::Camera* cam = camera_.get();
    if (!cam) return;
    const glm::vec3 c = cam->transform().position();
    const float s = halfSize;
    auto spawn = [&](float top) {
        return c + glm::vec3((Next() * 2 - 1) * s, top ? s * 0.7f : (Next() * 2 - 1) * s * 0.7f,
                             (Next() * 2 - 1) * s);
    };
    // New drops fill the whole height, so rain starts everywhere at once and not as a sheet from
    // the top.
    while (int(falling_.size()) < drops)
        falling_.push_back(spawn(0.0f));
    const bool snow = look.fall == SkyLook::Fall::Snow;
    const float dt = time().deltaTime;
    const glm::vec3 velocity = snow ? glm::vec3(0.3f, -1.2f, 0.1f) : glm::vec3(0.8f, -14.0f, 0.3f);
    const glm::vec4 colour =
        snow ? glm::vec4(1.0f, 1.0f, 1.0f, 0.9f) : glm::vec4(0.75f, 0.8f, 0.9f, 0.45f);
    segments_.clear();
    for (glm::vec3& p : falling_) {
        p += velocity * dt;
        if (snow) p.x += std::sin(p.y * 1.7f + p.z) * 0.4f * dt;
        const glm::vec3 d = p - c;
        // With halfSize 14 the box reaches 9.8 below the camera; a drop that passes that or a side
        // returns to the top.
        if (d.y < -s * 0.7f || std::fabs(d.x) > s || std::fabs(d.z) > s) p = spawn(1.0f);
        if (snow) {
            segments_.push_back({p - glm::vec3(0.03f, 0, 0), p + glm::vec3(0.03f, 0, 0), colour});
            segments_.push_back({p - glm::vec3(0, 0.03f, 0), p + glm::vec3(0, 0.03f, 0), colour});
        } else {
            segments_.push_back({p, p - velocity * 0.04f, colour});
        }
    }
    renderer->DrawLines(segments_);
}

}  // namespace vornet::world
