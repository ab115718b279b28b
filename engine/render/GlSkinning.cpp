// The skinned side of GlRenderer: programs, GPU copies of skinned meshes, the bone palette
// texture and the instanced skinned draws of each pass (colour, outline, shadow, see-through).
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedBatch.h"
#include "engine/render/SkinnedShaders.h"

namespace eng {

namespace {

constexpr int kPaletteUnit = 2;  // texture units 0 and 1 hold the material's and the shadow map
// Three texels hold the first three rows of a bone's matrix. The fourth row of an affine matrix is
// always (0, 0, 0, 1), so it is not stored.
constexpr int kTexelsPerBone = 3;
// One texture row holds the whole palette of one slot: bone b of slot s starts at texel (3b, s),
// so bone 5 takes columns 15 to 17.
constexpr int kPaletteWidth = SkinnedMesh::kMaxBones * kTexelsPerBone;

// One interleaved vertex as the skinned shaders read it.
struct SkinnedVertex {
    // UploadSkinned fills this struct by position, so the order of the fields must match its
    // initialiser list. The attribute offsets follow by offsetof.
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    std::array<std::uint8_t, 4> bones;
    glm::vec4 weights;
    glm::vec4 colour;
};

// Returns 0 when the link fails. The palette's sampler unit is set once here because a program
// keeps its uniform values. glUniform1i writes to the program in use, hence the bind around it.
GLuint LinkSkinned(const char* main, const char* fs) {
    const std::string vs =
        std::string(shaders::kSkinnedHeader) + shaders::kSkinning + std::string(main);
    const GLuint p = gl::LinkProgram(vs.c_str(), fs, "skinned");
    if (!p) return 0;
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uPalette"), kPaletteUnit);
    glUseProgram(0);
    return p;
}

}  // namespace

// Must run before the first UploadSkinned, since each mesh's vertex array records
// skinInstanceVbo_. The palette texture gets only a name here; UploadPalettes gives it storage. On
// failure the objects already made stay for DestroySkinning.
bool GlRenderer::CreateSkinning() {
    skinLit_.id = LinkSkinned(shaders::kSkinnedLitMain, shaders::kLitFragment);
    skinDepth_.id = LinkSkinned(shaders::kSkinnedDepthMain, shaders::kDepthFragment);
    glGenBuffers(1, &skinInstanceVbo_);
    glGenTextures(1, &paletteTex_);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // At least 1, so that the row clamp in UploadPalettes never gives zero rows.
    paletteMaxRows_ = std::max(maxSize, 1);
    // A texture too narrow for one full palette is a failure, while one with too few rows only
    // leaves the slots past its end undrawn.
    return skinLit_.id && skinDepth_.id && maxSize >= kPaletteWidth;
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
    if (skinInstanceVbo_) glDeleteBuffers(1, &skinInstanceVbo_);
    if (paletteTex_) glDeleteTextures(1, &paletteTex_);
}

// Returns the cached GPU copy, or builds it on first use. The reference points into the map and
// holds until a later call or DestroySkinning erases that entry. After a build no vertex array is
// bound.
GlRenderer::GpuSkinned& GlRenderer::UploadSkinned(const SkinnedMeshPtr& mesh) {
    // Meshes whose owners are gone give their GPU copies back first.
    for (auto it = skinnedMeshes_.begin(); it != skinnedMeshes_.end();) {
        // The key is a bare address, and a new mesh may be allocated where a dead one was. Without
        // this sweep the lookup below could hand back the dead mesh's geometry.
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
    // Bones and weights are read by vertex index, so both arrays must be at least as long as the
    // vertices.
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
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // so g.vbo must still be bound for attributes 0 to 5.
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
    // Attributes 9 and 10 come from the one instance buffer all meshes share. The vertex array
    // records the buffer's name, not its contents, so DrawSkinnedBatch can refill it for each draw
    // without setting the pointers again.
    glBindBuffer(GL_ARRAY_BUFFER, skinInstanceVbo_);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(SkinInstance),
                          reinterpret_cast<void*>(offsetof(SkinInstance, tint)));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(9, 1);
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, sizeof(SkinInstance),
                          reinterpret_cast<void*>(offsetof(SkinInstance, slot)));
    glVertexAttribDivisor(10, 1);
    // The index buffer binding belongs to the vertex array, so it is made while g.vao is bound and
    // kept by unbinding the array afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(mesh->indices().size() * sizeof(std::uint32_t)), mesh->indices().data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = GLsizei(mesh->indices().size());
    return skinnedMeshes_[mesh.get()] = g;
}

// One upload per list, of the bones each slot uses: the rows of every bone's affine matrix.
void GlRenderer::UploadPalettes(const SkinnedDrawList& list) {
    const std::size_t slots = list.slotKeys.size();
    if (slots == 0) return;
    // Draws may share a slot, so each slot keeps the largest bone count: draws of 40 and 60 bones
    // on one slot upload 60.
    std::vector<std::size_t> used(slots, 0);
    for (const SkinnedDraw& d : list.draws)
        used[d.slot] = std::max(used[d.slot], d.boneCount);
    // Slots past the texture's height are left out here, and DrawSkinnedBatch skips the instances
    // that use them.
    const int rows = std::min(int(slots), paletteMaxRows_);
    paletteTexels_.assign(std::size_t(rows) * kPaletteWidth, glm::vec4(0.0f));
    for (int s = 0; s < rows; ++s)
        for (std::size_t b = 0; b < used[std::size_t(s)]; ++b) {
            const glm::mat4& m = list.palettes[std::size_t(s) * SkinnedMesh::kMaxBones + b];
            glm::vec4* row = &paletteTexels_[std::size_t(s) * kPaletteWidth + b * kTexelsPerBone];
            // glm stores columns, so m[c][r] gathers row r across them, with the translation in w.
            // A pure move by 5 along x gives (1, 0, 0, 5) as its first texel.
            for (int r = 0; r < kTexelsPerBone; ++r)
                row[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
        }
    glActiveTexture(GL_TEXTURE0 + kPaletteUnit);
    glBindTexture(GL_TEXTURE_2D, paletteTex_);
    if (rows > paletteRows_) {
        // Grows by doubling and never shrinks, so a crowd coming in reallocates a few times.
        paletteRows_ = std::min(std::max({rows, paletteRows_ * 2, 64}), paletteMaxRows_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPaletteWidth, paletteRows_, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
        // The default minifying filter expects mipmaps, which this texture lacks, and GL ES 3.0
        // does not filter 32-bit float textures by itself. Blending neighbouring texels would also
        // mix unrelated matrix rows.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // Overwrites the rows of the list before it, so a list's draws must be issued before another
    // list is uploaded.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPaletteWidth, rows, GL_RGBA, GL_FLOAT,
                    paletteTexels_.data());
    // Later texture binds that do not pick a unit would otherwise replace the palette.
    glActiveTexture(GL_TEXTURE0);
}

// `tinted`: each instance in its own colour, else white (the pass sets one colour).
void GlRenderer::DrawSkinnedBatch(const SkinnedBatch& b, bool tinted) {
    // Needs the palettes of the batch's list uploaded already. Before any upload paletteRows_ is
    // 0, so no instance passes the test below.
    skinInstances_.clear();
    for (std::size_t i = 0; i < b.slots.size(); ++i)
        if (b.slots[i] < float(paletteRows_))  // past the GPU's largest texture: not drawn
            skinInstances_.push_back(
                {tinted && i < b.tints.size() ? b.tints[i] : glm::vec4(1.0f), b.slots[i]});
    if (skinInstances_.empty()) return;
    // A first upload ends with no vertex array bound, so g.vao is bound only after this call.
    GpuSkinned& g = UploadSkinned(b.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, skinInstanceVbo_);
    // Respecifying the whole buffer lets draws already issued keep their old contents while this
    // batch writes new ones.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(skinInstances_.size() * sizeof(SkinInstance)),
                 skinInstances_.data(), GL_STREAM_DRAW);
    glBindVertexArray(g.vao);
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr,
                            GLsizei(skinInstances_.size()));
    ++drawCalls_;
    instances_ += int(skinInstances_.size());
}

// Leaves `p` in use. The shadow lookup takes lightViewProj_ as it stands, so the light's matrix
// must be set for the frame before this runs.
void GlRenderer::SetSceneUniforms(Program& p, const glm::mat4& vp, bool shadows,
                                  const Camera& cam) {
    const Lighting& L = owner_.lighting();
    glUseProgram(p.id);
    glUniformMatrix4fv(p.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniformMatrix4fv(p.U("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glUniform1i(p.U("uTex"), 0);
    glUniform1i(p.U("uShadow"), 1);
    glUniform1i(p.U("uShadowOn"), shadows ? 1 : 0);
    // The direction must not be zero, as normalising it would send NaN to the shader.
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

// The colour pass, its outline pass (materials with an outline width only, characters
// within the outline distance) or the transparent pass, like DrawBatches for static meshes.
void GlRenderer::DrawSkinned(const SkinnedDrawList& list, Program& p, SkinnedPass pass) {
    // Only the outline pass gives BatchSkinned a distance from the settings; the other passes give
    // 0.
    const float reach =
        pass == SkinnedPass::Outline ? owner_.settings_.detailOutlineDistance : 0.0f;
    const std::vector<SkinnedBatch> batches = BatchSkinned(list, pass, reach);
    if (batches.empty()) return;
    glUseProgram(p.id);
    for (const SkinnedBatch& b : batches) {
        const Material& m = *b.material;
        ApplySurface(m, p, pass == SkinnedPass::Outline);
        if (pass == SkinnedPass::Outline)
            SetOutlineUniforms(m, p);
        else
            SetInstancedColourUniforms(m, p);
        // Outline instances go out white because SetOutlineUniforms supplies the rim; in the other
        // passes each instance carries its own tint.
        DrawSkinnedBatch(b, pass != SkinnedPass::Outline);
    }
    glBindVertexArray(0);
    // ApplySurface may have left culling off for the last material, and the next pass must not
    // inherit that.
    glEnable(GL_CULL_FACE);
}

// Only characters within the skinned shadow distance cast: farther ones' shadows are a few
// texels of the fitted map, not worth their vertices.
void GlRenderer::DrawSkinnedShadows(const SkinnedDrawList& list) {
    // Draws with the palettes already in the texture, so this list must be the last one uploaded.
    // The map is not cleared here: these casters add to the depth already in it.
    const std::vector<SkinnedBatch> batches =
        BatchSkinned(list, SkinnedPass::Shadow, owner_.settings_.detailShadowDistance);
    if (batches.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    // The viewport is still the shadow map's size on return, so the caller sets its own before
    // drawing to the screen.
    glViewport(0, 0, shadowSize_, shadowSize_);
    glUseProgram(skinDepth_.id);
    glUniformMatrix4fv(skinDepth_.U("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that surfaces do not
    // shadow themselves. It is switched off afterwards to keep it out of later draws.
    glPolygonOffset(2.0f, 4.0f);
    for (const SkinnedBatch& b : batches)
        DrawSkinnedBatch(b, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    // This binds framebuffer 0, not the one bound before, so a pass that draws to another target
    // must bind it again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Called inside the see-through pass with its depth and blend state set, after every other
// skinned draw of the frame, so its palettes may take the texture's first rows.
void GlRenderer::DrawSkinnedSilhouette(GameObject& target, glm::vec4 colour, const glm::mat4& vp) {
    SkinnedDrawList list;
    CollectSkinned(target, list);
    // Returns before any GL state changes, so a target without skinned draws leaves the pass as it
    // was.
    if (list.draws.empty()) return;
    UploadPalettes(list);
    glUseProgram(skinLit_.id);
    glUniformMatrix4fv(skinLit_.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    // skinLit_ still holds the values of the passes before it, so outline, lighting and colour are
    // each set again here.
    glUniform1f(skinLit_.U("uOutline"), 0.0f);
    glUniform1i(skinLit_.U("uUnlit"), 1);
    glUniform4fv(skinLit_.U("uColor"), 1, glm::value_ptr(colour));
    glActiveTexture(GL_TEXTURE0);
    // With a white texture and white instance tints, `colour` alone decides the flat fill.
    glBindTexture(GL_TEXTURE_2D, white_);
    for (const SkinnedBatch& b : BatchSkinned(list, SkinnedPass::Silhouette))
        DrawSkinnedBatch(b, false);
    glBindVertexArray(0);
    // Puts the static meshes' program back in use for whatever the see-through pass draws next.
    glUseProgram(lit_.id);
}

}  // namespace eng
