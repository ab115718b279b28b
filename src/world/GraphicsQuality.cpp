/*
 * Looks up renderer settings by quality number in a fixed table.
 */
#include "src/world/GraphicsQuality.h"

#include <algorithm>

namespace vornet::world {
namespace {

// The row index is the quality number, so the order matters; a fourth row would stay unreachable
// until the clamp in RenderSettingsFor is raised.
constexpr eng::RenderSettings kSettings[] = {
    {.shadowMapSize = 1024,
     .shadowTaps = 1,
     .msaaSamples = 0,
     .maxPointLights = 2,
     .detailShadowDistance = 12.0f,
     .detailOutlineDistance = 20.0f},
    {.shadowMapSize = 2048,
     .shadowTaps = 4,
     .msaaSamples = 0,
     .maxPointLights = 4,
     .detailShadowDistance = 20.0f,
     .detailOutlineDistance = 30.0f},
    {.shadowMapSize = 4096,
     .shadowTaps = 9,
     .msaaSamples = 4,
     .maxPointLights = 8,
     .detailShadowDistance = 35.0f,
     .detailOutlineDistance = 50.0f},
};

}  // namespace

// A value of 7 picks row 2, and -1 picks row 0.
eng::RenderSettings RenderSettingsFor(int graphicsNo) {
    return kSettings[std::clamp(graphicsNo, 0, 2)];
}

}  // namespace vornet::world
