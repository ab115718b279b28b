// How a material's surface settings from a model file reach GL: texture sampling, cut-out
// alpha and double-sided faces. Kept apart from the passes so that the passes stay about
// order and batching.
#include "engine/render/GlProgram.h"
#include "engine/render/GlRenderer.h"

namespace eng {

void GlRenderer::ApplySurface(const Material& m, Program& p, bool outlinePass) {
    // The outline is an opaque hull: a cut-out hole or a back face has nothing to show of it.
    glUniform1f(p.U("uCutoff"), outlinePass ? 0.0f : m.GetFloat("_Cutoff", 0.0f));
    if (outlinePass) return;
    if (m.doubleSided())
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void GlRenderer::ApplySampling(const TextureSampling& s) {
    auto wrap = [](TextureSampling::Wrap w) {
        switch (w) {
            case TextureSampling::Wrap::Clamp:
                return GL_CLAMP_TO_EDGE;
            case TextureSampling::Wrap::Mirror:
                return GL_MIRRORED_REPEAT;
            case TextureSampling::Wrap::Repeat:
                break;
        }
        return GL_REPEAT;
    };
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(s.wrapU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(s.wrapV));
    const GLint mag = s.nearest ? GL_NEAREST : GL_LINEAR;
    const GLint min =
        s.mipmaps ? (s.nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

}  // namespace eng
