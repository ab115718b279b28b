#pragma once

namespace eng {

// Quality knobs of the GL renderer, set by the game from its graphics setting
// (`Renderer::settings()`); the renderer rebuilds what a change needs between frames.
struct RenderSettings {
    int shadowMapSize = 2048;  // texels per side of the sun's shadow map; 0 turns shadows off
    int shadowTaps = 4;        // 1 hard edge, 4 or 9 taps of filtered comparisons (soft)
    int msaaSamples = 0;       // 0 off; clamped to what the GL context offers
    int maxPointLights = 4;    // the nearest this many point lights light a frame (at most 8)
    // Details, skinned meshes (characters) and meshes smaller than `detailRadius` metres (hair,
    // hats, a clock's hands), cast no shadow and draw no outline farther from the camera than
    // these many metres: a few texels of the shadow map or of the screen, not worth their
    // vertices. 0 means no limit.
    float detailShadowDistance = 0.0f;
    float detailOutlineDistance = 0.0f;
    float detailRadius = 0.6f;
};

inline constexpr int kMaxPointLights = 8;

}  // namespace eng
