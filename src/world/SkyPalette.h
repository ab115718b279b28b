#pragma once
#include <glm/glm.hpp>

namespace vornet::world {

// How the sky and the light look at an hour of the day under a weather code of the clock
// service: keyed colours for night, dawn, morning, day, late afternoon, dusk and evening,
// blended between their hours, then greyed and dimmed by cloud, rain, snow and fog.
struct SkyLook {
    glm::vec3 zenith{0.0f}, horizon{0.0f};
    glm::vec3 light{1.0f};  // sun (or moon) light colour
    float lightIntensity = 1.0f;
    glm::vec3 ambient{0.4f};
    float night = 0.0f;   // 0 day .. 1 full night: lit windows, lamps, stars
    float clouds = 0.0f;  // 0..1 cover
    float fogStart = 120.0f, fogEnd = 700.0f;
    enum class Fall { None, Rain, Snow } fall = Fall::None;
};

SkyLook SkyAt(float hour, int weatherCode, int temperature);

}  // namespace vornet::world
