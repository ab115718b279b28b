/*
 * Holds the shader programs as vertex and fragment pairs: lit surfaces with outlines, depth from
 * the light's view, and plain coloured geometry. The lit pair carries world position, light-space
 * position and per-instance tint to the fragment stage, which applies sun, shadow, point lights,
 * emission and then fog. Names and types of the `out` and `in` variables must match within a pair,
 * and the attribute locations must match the vertex layout that the drawing code binds.
 */
#pragma once

// GLSL ES 3.00 sources of the forward renderer.
namespace eng::shaders {

// The #version directive directly follows the opening parenthesis because GLSL ES 3.00 allows
// nothing before it, not even a line break. aModel is a mat4 and takes locations 3 to 6, which is
// why the next attribute is at 7. The outline offset is added after the model transform along a
// normalized direction, so uOutline is a width in world units and does not grow with the
// instance's scale.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec3 aOutlineNormal;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aTint;  // per instance: its material's colour
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uOutline;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vLight;
out vec4 vColor;
out vec4 vTint;
void main() {
    vec3 n = normalize(mat3(aModel) * aNormal);
    vec4 world = aModel * vec4(aPos, 1.0);
    // The inverted hull grows along the normals shared by each corner, so it never tears.
    if (uOutline > 0.0) world.xyz += normalize(mat3(aModel) * aOutlineNormal) * uOutline;
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv;
    vColor = aColor;
    vTint = aTint;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// The instance's colour (vTint) times the batch's (uColor, white unless the pass draws one
// colour for all, as outlines do) times the texture.
inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vLight;
in vec4 vColor;
in vec4 vTint;
uniform vec4 uColor;
uniform float uCutoff;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform int uShadowOn;
uniform int uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCamPos;
uniform int uShadowTaps;
uniform float uShadowTexel;
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
out vec4 fragColor;
float Shadow(vec3 lc) {
    // Filtered comparisons around the point: 4 taps soften the edge over two texels, 9 over three.
    float bias = 0.0015;
    if (uShadowTaps >= 9) {
        float s = 0.0;
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                s += texture(uShadow, vec3(lc.xy + vec2(x, y) * uShadowTexel, lc.z - bias));
        return s / 9.0;
    }
    if (uShadowTaps >= 4) {
        float h = 0.5 * uShadowTexel;
        return 0.25 * (texture(uShadow, vec3(lc.xy + vec2(-h, -h), lc.z - bias)) +
                       texture(uShadow, vec3(lc.xy + vec2(h, -h), lc.z - bias)) +
                       texture(uShadow, vec3(lc.xy + vec2(-h, h), lc.z - bias)) +
                       texture(uShadow, vec3(lc.xy + vec2(h, h), lc.z - bias)));
    }
    return texture(uShadow, vec3(lc.xy, lc.z - bias));
}
void main() {
    vec4 base = uColor * vTint * texture(uTex, vUv);
    if (uUnlit == 1) { fragColor = base; return; }
    base *= vColor;
    // Cut-out materials (uCutoff > 0); nothing has alpha below 0, so the rest keep every pixel.
    if (base.a < uCutoff) discard;
    // A double-sided material's back faces are lit from their own side.
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float lit = max(dot(n, -uSunDir), 0.0);
    if (uShadowOn == 1 && lit > 0.0) {
        vec3 lc = vLight.xyz / vLight.w * 0.5 + 0.5;
        if (all(greaterThan(lc, vec3(0.0))) && all(lessThan(lc, vec3(1.0))))
            lit *= mix(0.35, 1.0, Shadow(lc));
    }
    vec3 points = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPos[i] - vWorld;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        // Half-wrapped diffuse: toon-soft, and the ground under a lamp lights evenly.
        float wrap = dot(n, d / max(dist, 0.001)) * 0.5 + 0.5;
        points += uPointColor[i] * fall * fall * wrap;
    }
    vec3 c = base.rgb * (uAmbient + uSunColor * lit + points) + uEmission;
    if (uFogOn == 1) {
        float f = clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    fragColor = vec4(c, base.a);
}
)";

// Position and model matrix keep the locations they have in kLitVertex, so the same vertex layout
// can feed both. Outlines are not applied here, so the depth is that of the mesh's own surface.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

// Depth comes from the rasterized position, so the colour is a constant. No texture is read and
// nothing is discarded, so a cut-out material drawn with this pair fills its holes.
inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Positions are already in world space, as there is no model matrix. Location 1 is a colour here
// but the normal in kLitVertex, so the two need different vertex layouts.
inline constexpr const char* kColourVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProj;
out vec4 vColour;
void main() { vColour = aColour; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

// The precision line is required: fragment shaders in GLSL ES have no default precision for float.
// Alpha passes through unchanged, leaving its effect to the blend state.
inline constexpr const char* kColourFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 fragColor;
void main() { fragColor = vColour; }
)";

}  // namespace eng::shaders
