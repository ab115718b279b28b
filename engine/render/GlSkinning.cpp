// The skinned side of GlRenderer: programs, GPU copies of skinned meshes, the bone palette
// uniform block and the skinned draws of each pass (colour, outline, shadow, see-through).
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedShaders.h"

namespace eng {

static_assert(SkinnedMesh::kMaxBones == 64, "the skinned shaders declare uBones[64]");

namespace {

constexpr GLuint kBoneBinding = 0;

// One interleaved vertex as the skinned shaders read it.
struct SkinnedVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    std::array<std::uint8_t, 4> bones;
    glm::vec4 weights;
    glm::vec4 colour;
};

GLuint LinkSkinned(const char* vs, const char* fs) {
    const GLuint p = gl::LinkProgram(vs, fs, "skinned");
    if (!p) return 0;
    const GLuint block = glGetUniformBlockIndex(p, "Bones");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(p, block, kBoneBinding);
    return p;
}

}  // namespace

bool GlRenderer::CreateSkinning() {
    skinLit_.id = LinkSkinned(shaders::kSkinnedLitVertex, shaders::kLitFragment);
    skinDepth_.id = LinkSkinned(shaders::kSkinnedDepthVertex, shaders::kDepthFragment);
    glGenBuffers(1, &boneUbo_);
    glBindBuffer(GL_UNIFORM_BUFFER, boneUbo_);
    glBufferData(GL_UNIFORM_BUFFER, SkinnedMesh::kMaxBones * sizeof(glm::mat4), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    GLint align = 0;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
    const GLint slotBytes = SkinnedMesh::kMaxBones * sizeof(glm::mat4);
    if (align <= 0 || slotBytes % align != 0) {
        log::Error("render: uniform buffer offsets align to {} bytes; skinning is off", align);
        return false;
    }
    return skinLit_.id && skinDepth_.id;
}

void GlRenderer::DestroySkinning() {
    for (auto& [k, m] : skinnedMeshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    skinnedMeshes_.clear();
    for (GLuint p : {skinLit_.id, skinDepth_.id})
        if (p) glDeleteProgram(p);
    if (boneUbo_) glDeleteBuffers(1, &boneUbo_);
}

GlRenderer::GpuSkinned& GlRenderer::UploadSkinned(const SkinnedMeshPtr& mesh) {
    // Meshes whose owners are gone give their GPU copies back first.
    for (auto it = skinnedMeshes_.begin(); it != skinnedMeshes_.end();) {
        if (it->second.source.expired() ||
            (it->first == mesh.get() && it->second.source.lock() != mesh)) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = skinnedMeshes_.erase(it);
        } else {
            ++it;
        }
    }
    if (auto it = skinnedMeshes_.find(mesh.get()); it != skinnedMeshes_.end()) return it->second;
    std::vector<SkinnedVertex> v(mesh->vertices().size());
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = {mesh->vertices()[i].position, mesh->vertices()[i].normal,
                mesh->vertices()[i].uv,       mesh->bones()[i],
                mesh->weights()[i],           mesh->vertices()[i].colour};
    GpuSkinned g;
    g.source = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(SkinnedVertex)), v.data(),
                 GL_STATIC_DRAW);
    auto attr = [](GLuint i, GLint n, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n, type, GL_FALSE, sizeof(SkinnedVertex),
                              reinterpret_cast<void*>(offset));
    };
    attr(0, 3, GL_FLOAT, offsetof(SkinnedVertex, position));
    attr(1, 3, GL_FLOAT, offsetof(SkinnedVertex, normal));
    attr(2, 2, GL_FLOAT, offsetof(SkinnedVertex, uv));
    attr(3, 4, GL_UNSIGNED_BYTE, offsetof(SkinnedVertex, bones));  // read as 0..255 floats
    attr(4, 4, GL_FLOAT, offsetof(SkinnedVertex, weights));
    attr(5, 4, GL_FLOAT, offsetof(SkinnedVertex, colour));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(mesh->indices().size() * sizeof(std::uint32_t)), mesh->indices().data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = GLsizei(mesh->indices().size());
    return skinnedMeshes_[mesh.get()] = g;
}

// One upload per list: rewriting a buffer between draws can make the driver wait for the draws
// that still read it.
void GlRenderer::UploadPalettes(const SkinnedDrawList& list) {
    if (list.palettes.empty()) return;
    glBindBuffer(GL_UNIFORM_BUFFER, boneUbo_);
    glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(list.palettes.size() * sizeof(glm::mat4)),
                 list.palettes.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void GlRenderer::BindPalette(const SkinnedDrawList&, const SkinnedDraw& d) {
    constexpr GLsizeiptr kSlotBytes = SkinnedMesh::kMaxBones * sizeof(glm::mat4);
    glBindBufferRange(GL_UNIFORM_BUFFER, kBoneBinding, boneUbo_, GLintptr(d.slot) * kSlotBytes,
                      kSlotBytes);
}

void GlRenderer::SetSceneUniforms(Program& p, const glm::mat4& vp, bool shadows,
                                  const Camera& cam) {
    const Lighting& L = owner_.lighting();
    glUseProgram(p.id);
    glUniformMatrix4fv(p.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniformMatrix4fv(p.U("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glUniform1i(p.U("uTex"), 0);
    glUniform1i(p.U("uShadow"), 1);
    glUniform1i(p.U("uShadowOn"), shadows ? 1 : 0);
    const glm::vec3 sun = glm::normalize(L.sunDirection);
    glUniform3fv(p.U("uSunDir"), 1, glm::value_ptr(sun));
    const glm::vec3 sc = L.sunColour * L.sunIntensity;
    glUniform3fv(p.U("uSunColor"), 1, glm::value_ptr(sc));
    glUniform3fv(p.U("uAmbient"), 1, glm::value_ptr(L.ambientColour));
    glUniform1i(p.U("uFogOn"), L.fog ? 1 : 0);
    glUniform3fv(p.U("uFogColor"), 1, glm::value_ptr(L.fogColour));
    glUniform2f(p.U("uFog"), L.fogStart, L.fogEnd);
    const glm::vec3 eye = cam.transform().position();
    glUniform3fv(p.U("uCamPos"), 1, glm::value_ptr(eye));
}

// The colour pass, its outline pass (materials with an outline width only) or the
// transparent pass, like DrawBatches for static meshes.
void GlRenderer::DrawSkinned(const SkinnedDrawList& list, Program& p, bool outlinePass,
                             bool transparent) {
    glUseProgram(p.id);
    for (const SkinnedDraw& d : list.draws) {
        const Material& m = *d.material;
        if (m.transparent() != transparent) continue;
        ApplySurface(m, p, outlinePass);
        if (outlinePass) {
            const float w = m.outlineWidth();
            if (!(w > 0.0f)) continue;
            glUniform1f(p.U("uOutline"), w * 0.01f);  // hundredths of a unit, as for meshes
            const glm::vec4 oc = m.GetColour("_OutlineColor", {0.05f, 0.05f, 0.08f, 1.0f});
            glUniform4fv(p.U("uColor"), 1, glm::value_ptr(oc));
            glUniform1i(p.U("uUnlit"), 1);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, white_);
        } else {
            glUniform1f(p.U("uOutline"), 0.0f);
            glUniform4fv(p.U("uColor"), 1, glm::value_ptr(m.colour()));
            const glm::vec4 e = m.GetColour("_Emission", glm::vec4(0.0f));
            glUniform3f(p.U("uEmission"), e.r, e.g, e.b);
            glUniform1i(p.U("uUnlit"), m.GetFloat("_Unlit") > 0.5f ? 1 : 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(m.GetTexture("_MainTex")));
        }
        GpuSkinned& g = UploadSkinned(d.mesh);
        BindPalette(list, d);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        ++instances_;
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawSkinnedShadows(const SkinnedDrawList& list) {
    if (list.draws.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glUseProgram(skinDepth_.id);
    glUniformMatrix4fv(skinDepth_.U("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (const SkinnedDraw& d : list.draws) {
        if (!d.castShadows || d.material->transparent()) continue;
        GpuSkinned& g = UploadSkinned(d.mesh);
        BindPalette(list, d);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Called inside the see-through pass with its depth and blend state set.
void GlRenderer::DrawSkinnedSilhouette(GameObject& target, glm::vec4 colour, const glm::mat4& vp) {
    SkinnedDrawList list;
    CollectSkinned(target, list);
    if (list.draws.empty()) return;
    UploadPalettes(list);
    glUseProgram(skinLit_.id);
    glUniformMatrix4fv(skinLit_.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1f(skinLit_.U("uOutline"), 0.0f);
    glUniform1i(skinLit_.U("uUnlit"), 1);
    glUniform4fv(skinLit_.U("uColor"), 1, glm::value_ptr(colour));
    for (const SkinnedDraw& d : list.draws) {
        GpuSkinned& g = UploadSkinned(d.mesh);
        BindPalette(list, d);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glUseProgram(lit_.id);
}

}  // namespace eng
