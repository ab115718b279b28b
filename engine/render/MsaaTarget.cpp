/*
 * Owns the multisampled framebuffer and its colour and depth renderbuffers. Ensure builds them for
 * a size and sample count, Bind directs drawing into them, and ResolveToWindow copies the colour
 * to framebuffer 0. Bind and resolve belong after an Ensure that returned true, and the GL context
 * must be current for each call, the destructor's Release included.
 */
#include "engine/render/MsaaTarget.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

void MsaaTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release harmless; `wanted_` and `size_` stay, as Ensure still
    // compares against them.
    fbo_ = colour_ = depth_ = 0;
    samples_ = 0;
}

bool MsaaTarget::Ensure(glm::ivec2 size, int samples) {
    // Compares with the count asked for, not the one obtained: asking for 8 where the cap is 4
    // gives `samples_` 4, and comparing with that would rebuild on every call. A failed request is
    // likewise not retried until the size or count changes.
    if (samples == wanted_ && size == size_) return samples_ > 0;
    Release();
    wanted_ = samples;
    size_ = size;
    if (samples <= 1) return false;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int n = std::min(samples, int(most));
    if (n <= 1) {
        log::Info("render: this GL context offers no multisampling; edges stay aliased");
        return false;
    }
    // Resolving needs the window's own colour format (GL ES refuses a blit between formats).
    GLint alpha = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, alpha > 0 ? GL_RGBA8 : GL_RGB8, size.x,
                                     size.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Building leaves the window's framebuffer bound, so the caller still has to call Bind.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete) {
        log::Warn("render: no {}x multisampled target on this GPU; edges stay aliased", n);
        Release();
        return false;
    }
    samples_ = n;
    log::Info("render: {}x multisampling", n);
    return true;
}

void MsaaTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void MsaaTarget::ResolveToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only, as depth is not needed after the scene; a multisample resolve requires equal
    // rectangles.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
