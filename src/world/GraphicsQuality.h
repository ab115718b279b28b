#pragma once
#include "engine/render/RenderSettings.h"

namespace vornet::world {

// What each graphics setting (`SaveData.GraphicsNo`) asks of the renderer:
//   0 low:    1024 shadow map with hard edges, no anti-aliasing, 2 point lights, characters
//             and small things cast shadows within 12 m and are outlined within 20 m
//   1 medium: 2048 shadow map, 4-tap soft edges, no MSAA, 4 point lights, 20 m and 30 m
//   2 high:   4096 shadow map, 9-tap soft edges, 4x MSAA, 8 point lights, 35 m and 50 m
// Dressing density follows the same number (props of `detail` up to it show). Values outside
// 0..2 are clamped.
eng::RenderSettings RenderSettingsFor(int graphicsNo);

}  // namespace vornet::world
