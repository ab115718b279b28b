#pragma once
#include "engine/render/Gl.h"

#include <glm/glm.hpp>

namespace eng {

// A multisampled colour and depth target the 3D scene is drawn into and then resolved onto
// the window's framebuffer (GL ES 3.0 renderbuffers and a blit), so anti-aliasing can be
// switched at run time without a new GL context. Part of GlRenderer.
class MsaaTarget {
  public:
    MsaaTarget() = default;
    ~MsaaTarget() { Release(); }
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;

    // Makes (or keeps) a target of `size` with up to `samples` samples; 0 releases it. The
    // context's GL_MAX_SAMPLES caps the count. True when a target is in use.
    bool Ensure(glm::ivec2 size, int samples);
    int samples() const { return samples_; }
    void Bind() const;
    // Resolves the samples onto framebuffer 0 and leaves it bound.
    void ResolveToWindow() const;

  private:
    void Release();
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    int samples_ = 0, wanted_ = 0;
};

}  // namespace eng
