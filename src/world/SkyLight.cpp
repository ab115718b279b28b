#include "src/world/SkyLight.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "src/core/VariableMgr.h"

namespace vornet::world {

void SkyLight::LateUpdate() {
    eng::Renderer* renderer = engine().GetSystem<eng::Renderer>();
    TimeWeatherService* clock = VariableMgr::timeWeatherService.get();
    if (!renderer || !clock) return;
    eng::Lighting& l = renderer->lighting();
    const glm::vec3 towardsSun = clock->SunDirection();
    const glm::vec4 light = clock->LightColor();
    const glm::vec3 sky = clock->SkyColor();
    // Below the horizon the moon lights the town from above instead.
    l.sunDirection = towardsSun.y > 0.05f ? -towardsSun : glm::normalize(glm::vec3(0.3f, -1, 0.2f));
    l.sunColour = glm::vec3(light);
    l.sunIntensity = light.a;
    l.ambientColour = glm::mix(glm::vec3(0.25f), sky, 0.6f) * ambientShare + 0.1f;
    l.fogColour = sky;
    l.fogStart = 350.0f;
    l.fogEnd = 1200.0f;
    l.shadows = clock->dayShadows;
    l.shadowDistance = 120.0f;
    if (!camera_) camera_ = eng::Camera::Main(engine());
    if (eng::Camera* cam = camera_.get()) cam->clearColour = glm::vec4(sky, 1.0f);
}

}  // namespace vornet::world
