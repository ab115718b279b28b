#pragma once

namespace eng {

// Quality knobs of the GL renderer, set by the game from its graphics setting
// (`Renderer::settings()`); the renderer rebuilds what a change needs between frames.
struct RenderSettings {
    int shadowMapSize = 2048;  // texels per side of the sun's shadow map; 0 turns shadows off
    int shadowTaps = 4;        // 1 hard edge, 4 or 9 taps of filtered comparisons (soft)
    int msaaSamples = 0;       // 0 off; clamped to what the GL context offers
    int maxPointLights = 4;    // the nearest this many point lights light a frame (at most 8)
};

inline constexpr int kMaxPointLights = 8;

}  // namespace eng
