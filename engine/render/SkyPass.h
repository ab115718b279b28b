#pragma once
#include "engine/render/Gl.h"

#include <glm/glm.hpp>

#include "engine/render/Lighting.h"

namespace eng {

// Draws the sky (a gradient from the horizon to the zenith, the sun and moon discs, stars and
// a thin cloud cover) as one full-screen triangle at the far plane, after the opaque scene, so
// only pixels that nothing covers run the sky shader. Part of GlRenderer.
class SkyPass {
  public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool ok() const { return program_ != 0; }
    // `viewProj` of the camera with the view's translation removed.
    void Draw(const Lighting::Sky& sky, const glm::mat4& rotationViewProj, float time);

  private:
    GLuint program_ = 0, vao_ = 0;
    GLint uInvViewProj_ = -1, uZenith_ = -1, uHorizon_ = -1, uGround_ = -1, uSun_ = -1,
          uSunColour_ = -1, uMoon_ = -1, uMoonLight_ = -1, uStars_ = -1, uClouds_ = -1, uTime_ = -1;
};

}  // namespace eng
