/*
 * Compiles the sky's shader program once and draws the sky with it as a single triangle without
 * vertex data. The constructor builds the program and looks up its uniforms; if a step fails,
 * program_ stays 0 and Draw does nothing. Draw uploads the sky's values, and the shaders turn each
 * pixel into a view ray and colour it by direction. Construction, drawing and destruction all need
 * a current GL context.
 */
#include "engine/render/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), which cover the whole screen.
// Unprojecting them at the far plane gives rays that are interpolated across the pixels.
constexpr const char* kVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    // One triangle covering the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Layers are painted in order: gradient, sun glow, stars, clouds, then the discs. The ground
// colour is full once h falls to -1/6. A grid cell holds a star only if its hash exceeds 0.985.
// Clouds divide by h, so the 0.02 limit bounds the division, and their fade-in ends at h = 0.2.
// Disc thresholds are cosines: 0.9990 is about 2.6 degrees from the centre.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uZenith, uHorizon, uGround, uSun, uSunColour, uMoon;
uniform float uMoonLight, uStars, uClouds, uTime;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    vec3 d = normalize(vRay);
    float h = d.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.55))
                      : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
    // Glow round the sun, stronger near the horizon at dawn and dusk.
    float sd = max(dot(d, uSun), 0.0);
    c += uSunColour * (pow(sd, 8.0) * 0.25 + pow(sd, 2.0) * 0.08 * (1.0 - clamp(uSun.y * 2.0, 0.0, 1.0)));
    if (uStars > 0.0 && h > 0.0) {
        // Pin-point stars: a few cells of a fine grid, each lit only near its own centre.
        vec3 g = d * 360.0;
        vec3 cell = floor(g);
        float s = hash(cell);
        float core = 1.0 - smoothstep(0.15, 0.45, length(fract(g) - 0.5));
        float twinkle = 0.7 + 0.3 * sin(uTime * 2.0 + s * 40.0);
        if (s > 0.985) c += vec3(0.9, 0.92, 1.0) * uStars * twinkle * core * clamp(h * 4.0, 0.0, 1.0);
    }
    if (uClouds > 0.0 && h > 0.02) {
        // A flat layer of soft blobs drifting east.
        vec2 q = d.xz / h * 0.6 + vec2(uTime * 0.01, 0.0);
        float n = 0.0;
        n += 0.5 * sin(q.x * 1.7 + sin(q.y * 1.3)) * sin(q.y * 1.9 + q.x * 0.4);
        n += 0.25 * sin(q.x * 3.9 - q.y * 2.7) * sin(q.y * 4.3);
        float cover = smoothstep(1.0 - uClouds * 1.3, 1.0, n * 0.5 + 0.75);
        vec3 cloud = mix(uHorizon, vec3(1.0), 0.5) * (0.6 + 0.4 * uSunColour.r);
        c = mix(c, cloud, cover * clamp(h * 5.0, 0.0, 1.0) * 0.85);
    }
    // The discs last, over the clouds' edges.
    if (sd > 0.9990) c = mix(c, uSunColour * 1.2 + 0.2, smoothstep(0.9990, 0.9994, sd));
    float md = dot(d, uMoon);
    if (uMoonLight > 0.0 && md > 0.9993)
        c = mix(c, vec3(0.92, 0.93, 0.85), uMoonLight * smoothstep(0.9993, 0.9996, md));
    fragColor = vec4(c, 1.0);
}
)";

// Returns 0 on failure with the shader object already deleted, so callers free only nonzero
// results.
GLuint CompileStage(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log::Error("render: sky shader does not compile: {}", buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

SkyPass::SkyPass() {
    GLuint v = CompileStage(GL_VERTEX_SHADER, kVertex);
    GLuint f = CompileStage(GL_FRAGMENT_SHADER, kFragment);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        log::Error("render: sky shaders do not link");
        glDeleteProgram(program_);
        program_ = 0;
        return;
    }
    // No attributes are set up in it, as the corners come from gl_VertexID.
    glGenVertexArrays(1, &vao_);
    uInvViewProj_ = glGetUniformLocation(program_, "uInvViewProj");
    uZenith_ = glGetUniformLocation(program_, "uZenith");
    uHorizon_ = glGetUniformLocation(program_, "uHorizon");
    uGround_ = glGetUniformLocation(program_, "uGround");
    uSun_ = glGetUniformLocation(program_, "uSun");
    uSunColour_ = glGetUniformLocation(program_, "uSunColour");
    uMoon_ = glGetUniformLocation(program_, "uMoon");
    uMoonLight_ = glGetUniformLocation(program_, "uMoonLight");
    uStars_ = glGetUniformLocation(program_, "uStars");
    uClouds_ = glGetUniformLocation(program_, "uClouds");
    uTime_ = glGetUniformLocation(program_, "uTime");
}

SkyPass::~SkyPass() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SkyPass::Draw(const Lighting::Sky& sky, const glm::mat4& rotationViewProj, float time) {
    if (!program_) return;
    glUseProgram(program_);
    // Without translation the unprojected points are directions from the eye, so the sky stays put
    // as the camera moves.
    const glm::mat4 inv = glm::inverse(rotationViewProj);
    glUniformMatrix4fv(uInvViewProj_, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(uZenith_, 1, glm::value_ptr(sky.zenith));
    glUniform3fv(uHorizon_, 1, glm::value_ptr(sky.horizon));
    glUniform3fv(uGround_, 1, glm::value_ptr(sky.ground));
    // The shader reads dot products with these as cosines, so they need unit length; neither input
    // may be zero.
    const glm::vec3 sun = glm::normalize(sky.towardsSun), moon = glm::normalize(sky.towardsMoon);
    glUniform3fv(uSun_, 1, glm::value_ptr(sun));
    glUniform3fv(uSunColour_, 1, glm::value_ptr(sky.sunColour));
    glUniform3fv(uMoon_, 1, glm::value_ptr(moon));
    glUniform1f(uMoonLight_, sky.moon);
    glUniform1f(uStars_, sky.stars);
    glUniform1f(uClouds_, sky.clouds);
    glUniform1f(uTime_, time);
    // The triangle's depth equals that of a buffer cleared to 1, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // These are fixed values, not the state found on entry: later code gets culling and depth
    // writes on, with GL_LESS.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace eng
