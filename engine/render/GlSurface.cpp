// How a material's surface settings from a model file reach GL: texture sampling, cut-out
// alpha and double-sided faces. Kept apart from the passes so that the passes stay about
// order and batching.
#include <glm/gtc/type_ptr.hpp>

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

void GlRenderer::SetOutlineUniforms(const Material& m, Program& p) {
    // Outline widths are in hundredths of a unit, so the game's 0.3 is a 3 mm rim.
    glUniform1f(p.U("uOutline"), m.outlineWidth() * 0.01f);
    const glm::vec4 oc = m.GetColour("_OutlineColor", {0.05f, 0.05f, 0.08f, 1.0f});
    glUniform4fv(p.U("uColor"), 1, glm::value_ptr(oc));
    glUniform1i(p.U("uUnlit"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);
}

void GlRenderer::SetInstancedColourUniforms(const Material& m, Program& p) {
    glUniform1f(p.U("uOutline"), 0.0f);
    glUniform4f(p.U("uColor"), 1.0f, 1.0f, 1.0f, 1.0f);  // each instance's own colour
    const glm::vec4 e = m.GetColour("_Emission", glm::vec4(0.0f));
    glUniform3f(p.U("uEmission"), e.r, e.g, e.b);
    glUniform1i(p.U("uUnlit"), m.GetFloat("_Unlit") > 0.5f ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(m.GetTexture("_MainTex")));
}

}  // namespace eng
