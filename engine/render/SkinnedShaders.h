#pragma once

// GLSL ES 3.00 vertex shaders for instanced skinned meshes. The bone palettes of a frame sit in
// one RGBA32F texture: a row per palette slot, three texels per bone (the rows of its affine
// matrix), which every GL ES 3 device can read in a vertex shader with texelFetch. Each
// instance names its row (`aSlot`), so one draw carries every character that shares a mesh and
// a look. A vertex blends the rows of its bones before using them: three dot products per point
// instead of four matrix products, and bones of weight 0 are not read.
// Each program is kSkinnedHeader + kSkinning + one of the mains (GlSkinning.cpp). The lit one
// feeds the renderer's ordinary lit fragment shader (same outputs as kLitVertex); the depth one
// feeds the shadow map.
namespace eng::shaders {

inline constexpr const char* kSkinnedHeader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in vec4 aColor;
layout(location = 9) in vec4 aTint;   // per instance: its material's colour
layout(location = 10) in float aSlot;  // per instance: its palette's row
)";

inline constexpr const char* kSkinning = R"(
uniform highp sampler2D uPalette;
vec4 sRow[3];
void AddBone(float bone, float w, int slot) {
    int x = int(bone) * 3;
    sRow[0] += w * texelFetch(uPalette, ivec2(x, slot), 0);
    sRow[1] += w * texelFetch(uPalette, ivec2(x + 1, slot), 0);
    sRow[2] += w * texelFetch(uPalette, ivec2(x + 2, slot), 0);
}
void Skin() {
    int slot = int(aSlot + 0.5);
    sRow[0] = vec4(0.0);
    sRow[1] = vec4(0.0);
    sRow[2] = vec4(0.0);
    AddBone(aBones.x, aWeights.x, slot);
    if (aWeights.y > 0.0) AddBone(aBones.y, aWeights.y, slot);
    if (aWeights.z > 0.0) AddBone(aBones.z, aWeights.z, slot);
    if (aWeights.w > 0.0) AddBone(aBones.w, aWeights.w, slot);
}
vec3 SkinPoint(vec3 p) {
    vec4 q = vec4(p, 1.0);
    return vec3(dot(sRow[0], q), dot(sRow[1], q), dot(sRow[2], q));
}
vec3 SkinVector(vec3 v) {
    return vec3(dot(sRow[0].xyz, v), dot(sRow[1].xyz, v), dot(sRow[2].xyz, v));
}
)";

inline constexpr const char* kSkinnedLitMain = R"(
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
    Skin();
    vec3 n = normalize(SkinVector(aNormal));
    vec4 world = vec4(SkinPoint(aPos) + n * uOutline, 1.0);
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv;
    vColor = aColor;
    vTint = aTint;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSkinnedDepthMain = R"(
uniform mat4 uLightViewProj;
void main() {
    Skin();
    gl_Position = uLightViewProj * vec4(SkinPoint(aPos), 1.0);
}
)";

}  // namespace eng::shaders
