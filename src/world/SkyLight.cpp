#include "src/world/SkyLight.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "src/core/VariableMgr.h"
#include "src/world/SkyPalette.h"

namespace vornet::world {

void SkyLight::LateUpdate() {
    TimeWeatherService* clock = VariableMgr::timeWeatherService.get();
    if (!clock) return;
    const float hour = clock->dayFraction() * 24.0f;
    const SkyLook look = SkyAt(hour, clock->weatherCode(), clock->temperature);
    night = look.night;
    eng::Renderer* renderer = engine().GetSystem<eng::Renderer>();
    if (!renderer) return;
    eng::Lighting& l = renderer->lighting();
    // The clock's sun crosses the north of the sky; our town lies north of the equator, so its
    // sun crosses the south and lights the school's front and the street side of the houses.
    glm::vec3 towardsSun = clock->SunDirection();
    towardsSun.z = -towardsSun.z;
    // The moon stands opposite the sun; whichever is up lights the town, fading out as it
    // nears the horizon so the change at dusk is never a jump.
    const bool sunUp = towardsSun.y > -0.02f;
    const glm::vec3 source = sunUp ? towardsSun : -towardsSun;
    const float rise = std::clamp((std::abs(source.y) - 0.02f) / 0.2f, 0.0f, 1.0f);
    l.sunDirection = -glm::normalize(glm::vec3(source.x, std::max(source.y, 0.05f), source.z));
    l.sunColour = look.light;
    l.sunIntensity = look.lightIntensity * rise;
    l.ambientColour = look.ambient;
    l.fog = true;
    l.fogColour = look.horizon;
    l.fogStart = look.fogStart;
    l.fogEnd = look.fogEnd;
    l.shadows = clock->dayShadows;

    eng::Lighting::Sky& sky = l.sky;
    sky.enabled = true;
    sky.zenith = look.zenith;
    sky.horizon = look.horizon;
    sky.ground = look.horizon * 0.8f;
    sky.towardsSun = towardsSun;
    sky.sunColour = towardsSun.y > -0.05f ? look.light * (1.0f - look.clouds * 0.8f) : glm::vec3(0);
    sky.towardsMoon = -towardsSun;
    sky.moon = look.night * (1.0f - look.clouds * 0.9f);
    sky.stars = look.night * (1.0f - look.clouds);
    sky.clouds = look.clouds;

    if (!camera_) camera_ = eng::Camera::Main(engine());
    if (eng::Camera* cam = camera_.get()) {
        cam->clearColour = glm::vec4(look.horizon, 1.0f);
        // From the street shadows cover the view to 70 m; from the air they reach the ground
        // the camera looks down on.
        const float height = std::max(cam->transform().position().y, 0.0f);
        l.shadowDistance = std::clamp(height * 2.5f, 70.0f, 700.0f);
        // The haze lies along the ground: seen from above, the town below stays clear.
        l.fogStart = look.fogStart + height;
        l.fogEnd = look.fogEnd + height * 1.5f;
    }
}

}  // namespace vornet::world
