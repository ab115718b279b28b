/*
 * Works out the colours, light, fog and falling weather for one moment from a table of keyed
 * hours. SkyAt first blends the two keys around the hour, then lets the weather code grey, dim and
 * shorten the view. It keeps no state, so equal inputs give equal looks.
 */
#include "src/world/SkyPalette.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vornet::world {
namespace {

struct Key {
    float hour;
    glm::vec3 zenith, horizon, light;
    float intensity;
    glm::vec3 ambient;
};

// The moon's light is a dim blue; the ambient at night keeps the town readable.
constexpr glm::vec3 kMoon{0.50f, 0.58f, 0.85f};
// Hours must ascend from 0 to 24, and the first and last rows must match or the sky would jump at
// midnight. Equal neighbours hold a look still: night until 4.6, full day from 9 to 15.
constexpr Key kKeys[] = {
    {0.0f, {0.02f, 0.03f, 0.09f}, {0.08f, 0.10f, 0.20f}, kMoon, 0.35f, {0.20f, 0.23f, 0.36f}},
    {4.6f, {0.02f, 0.03f, 0.09f}, {0.08f, 0.10f, 0.20f}, kMoon, 0.35f, {0.20f, 0.23f, 0.36f}},
    {5.6f,
     {0.12f, 0.16f, 0.36f},
     {0.78f, 0.48f, 0.38f},
     {1.0f, 0.55f, 0.35f},
     0.45f,
     {0.32f, 0.30f, 0.36f}},
    {7.0f,
     {0.30f, 0.50f, 0.82f},
     {0.96f, 0.80f, 0.64f},
     {1.0f, 0.80f, 0.58f},
     0.85f,
     {0.42f, 0.42f, 0.47f}},
    {9.0f,
     {0.24f, 0.48f, 0.90f},
     {0.72f, 0.84f, 0.96f},
     {1.0f, 0.96f, 0.88f},
     0.85f,
     {0.40f, 0.43f, 0.50f}},
    {15.0f,
     {0.24f, 0.48f, 0.90f},
     {0.72f, 0.84f, 0.96f},
     {1.0f, 0.96f, 0.88f},
     0.85f,
     {0.40f, 0.43f, 0.50f}},
    {17.0f,
     {0.28f, 0.45f, 0.80f},
     {0.98f, 0.74f, 0.50f},
     {1.0f, 0.74f, 0.46f},
     0.9f,
     {0.46f, 0.41f, 0.43f}},
    {18.3f,
     {0.18f, 0.20f, 0.42f},
     {0.95f, 0.46f, 0.30f},
     {1.0f, 0.52f, 0.32f},
     0.5f,
     {0.36f, 0.30f, 0.36f}},
    {19.6f, {0.04f, 0.05f, 0.14f}, {0.16f, 0.15f, 0.30f}, kMoon, 0.35f, {0.21f, 0.23f, 0.36f}},
    {24.0f, {0.02f, 0.03f, 0.09f}, {0.08f, 0.10f, 0.20f}, kMoon, 0.35f, {0.20f, 0.23f, 0.36f}},
};

// Eases from 0 at a to 1 at b, flat at both ends so that blends start and stop softly; needs a
// below b.
float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

SkyLook SkyAt(float hour, int weatherCode, int temperature) {
    hour = std::isfinite(hour) ? std::clamp(hour, 0.0f, 24.0f) : 12.0f;
    std::size_t k = 0;
    // Stops at the last but one key so that k + 1 stays valid: hour 24 blends 19.6 to 24 with t =
    // 1. Hour 8 lands between 7 and 9 with t = 0.5.
    while (k + 2 < std::size(kKeys) && kKeys[k + 1].hour <= hour)
        ++k;
    const Key &a = kKeys[k], &b = kKeys[k + 1];
    const float t = Smooth(a.hour, b.hour, hour);
    SkyLook s;
    s.zenith = glm::mix(a.zenith, b.zenith, t);
    s.horizon = glm::mix(a.horizon, b.horizon, t);
    s.light = glm::mix(a.light, b.light, t);
    s.lightIntensity = glm::mix(a.intensity, b.intensity, t);
    s.ambient = glm::mix(a.ambient, b.ambient, t);
    // Lamps and windows come on through dusk and go out after dawn.
    s.night = hour < 12.0f ? 1.0f - Smooth(5.0f, 6.5f, hour) : Smooth(18.0f, 19.3f, hour);
    s.clouds = 0.15f;

    const bool rain = weatherCode == 3 || weatherCode == 12;
    const bool overcast = rain || weatherCode == 11;
    if (overcast) {
        // Grey light from a covered sky: the sun dims, the shadows fill in.
        const float day = glm::dot(s.horizon, glm::vec3(0.3f, 0.5f, 0.2f));
        // The grey follows the horizon's brightness, or clouds would glow at night: by day 0.83 *
        // 1.4 is capped at 1, at midnight 0.11 * 1.4 gives about 0.16.
        const glm::vec3 grey = glm::vec3(0.62f, 0.65f, 0.70f) * std::clamp(day * 1.4f, 0.1f, 1.0f);
        s.zenith = glm::mix(s.zenith, grey * 0.85f, 0.75f);
        s.horizon = glm::mix(s.horizon, grey, 0.75f);
        s.lightIntensity *= rain ? 0.35f : 0.5f;
        s.ambient = glm::mix(s.ambient, grey, 0.35f) * 1.1f;
        s.clouds = rain ? 1.0f : 0.8f;
        s.fogStart = rain ? 40.0f : 90.0f;
        s.fogEnd = rain ? 320.0f : 550.0f;
    }
    if (weatherCode == 1) {
        s.horizon =
            glm::mix(s.horizon, glm::vec3(0.72f, 0.74f, 0.76f) * (1.0f - 0.8f * s.night), 0.8f);
        // Comes after the horizon's change because it blends towards the new, foggy horizon.
        s.zenith = glm::mix(s.zenith, s.horizon, 0.6f);
        s.lightIntensity *= 0.55f;
        s.clouds = 0.5f;
        s.fogStart = 8.0f;
        s.fogEnd = 140.0f;
    }
    // Snow needs code 3 as well as the low temperature; code 12 stays rain however cold it is.
    if (rain)
        s.fall = temperature <= 32 && weatherCode == 3 ? SkyLook::Fall::Snow : SkyLook::Fall::Rain;
    return s;
}

}  // namespace vornet::world
