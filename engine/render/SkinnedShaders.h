#pragma once

// GLSL ES 3.00 vertex shaders for skinned meshes: the bone palette is a uniform block of
// SkinnedMesh::kMaxBones matrices (4 KB, well inside the 16 KB every GL ES 3 device offers),
// each vertex blends four of them. The lit one feeds the renderer's ordinary lit fragment
// shader (same outputs as kLitVertex); the depth one feeds the shadow map.
namespace eng::shaders {

inline constexpr const char* kSkinnedLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in vec4 aColor;
layout(std140) uniform Bones { mat4 uBones[64]; };
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uOutline;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vLight;
out vec4 vColor;
void main() {
    mat4 skin = aWeights.x * uBones[int(aBones.x)] + aWeights.y * uBones[int(aBones.y)] +
                aWeights.z * uBones[int(aBones.z)] + aWeights.w * uBones[int(aBones.w)];
    vec3 n = normalize(mat3(skin) * aNormal);
    vec4 world = skin * vec4(aPos, 1.0);
    world.xyz += n * uOutline;
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv;
    vColor = aColor;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSkinnedDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
layout(std140) uniform Bones { mat4 uBones[64]; };
uniform mat4 uLightViewProj;
void main() {
    mat4 skin = aWeights.x * uBones[int(aBones.x)] + aWeights.y * uBones[int(aBones.y)] +
                aWeights.z * uBones[int(aBones.z)] + aWeights.w * uBones[int(aBones.w)];
    gl_Position = uLightViewProj * skin * vec4(aPos, 1.0);
}
)";

}  // namespace eng::shaders
