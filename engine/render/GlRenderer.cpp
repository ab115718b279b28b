/*
 * Draws a frame with GL ES: shadow map, opaque batches, outlines, sky, transparent batches,
 * see-through silhouettes, lines and particles, then text and overlays through ImGui. DrawFrame
 * runs these passes in a fixed order and each relies on GL state and members left by earlier ones,
 * such as eye_, lightViewProj_ and the depth buffer. Meshes and textures are uploaded on first
 * use, cached by address and freed once their source is gone. Settings, lighting, lines and
 * requested glyphs are read from the owning Renderer.
 */
#include "engine/render/GlRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DisplayDensity.h"
#include "engine/platform/Fonts.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineNormals.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PointLight.h"
#include "engine/render/Renderer.h"
#include "engine/render/SeeThrough.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/TextLabel.h"

namespace eng {

namespace {

// Packs a float colour into ImGui's 32-bit form; components outside 0 to 1 are clamped.
ImU32 ToImColour(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

}  // namespace

// The location is asked for once per name and then served from the map. A name the linker dropped
// is cached as -1, which glUniform calls silently ignore. The cache belongs to one linked program,
// so giving the struct a new id means clearing the map too.
GLint GlRenderer::Program::U(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    return uniforms[name] = glGetUniformLocation(id, name);
}

// Needs a current GL context on the window. Each early return leaves before ok_ is set, and ok_
// turns true only as the last step. gl::Load comes first because every GL call goes through a
// pointer that is null until then.
GlRenderer::GlRenderer(Renderer& owner, Engine& engine, SDL_Window* window)
    : owner_(owner), engine_(engine), window_(window) {
    glLoaded_ = gl::Load();
    if (!glLoaded_) return;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        log::Error("render: no GL context on the window");
        return;
    }
    log::Info("render: {} on {}", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (!CreatePrograms()) return;
    // Taken as it stands; ApplySettings later clamps the setting and rebuilds the map if the
    // clamped size differs.
    shadowSize_ = owner_.settings_.shadowMapSize;
    if (shadowSize_ > 0) CreateShadowMap();
    sky_ = std::make_unique<SkyPass>();
    // Both per-instance buffers must exist before the first Upload, since each mesh's vertex array
    // records their names.
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &tintVbo_);
    glGenVertexArrays(1, &colourVao_);
    glGenBuffers(1, &colourVbo_);
    glBindVertexArray(colourVao_);
    glBindBuffer(GL_ARRAY_BUFFER, colourVbo_);
    glEnableVertexAttribArray(0);
    // Each vertex is 7 floats, or 28 bytes: the position at byte 0 and the colour at byte 12.
    // DrawLinesAndParticles writes this layout and DrawColoured divides by 7 to count vertices, so
    // the three change together.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minification filter expects mipmaps, and without them this one-level texture
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window_, SDL_GL_GetCurrentContext());
    ImGui_ImplOpenGL3_Init("#version 300 es");
    // Tells the destructor that the context and both backends exist and need shutting down.
    imgui_ = true;
    BuildFonts();
    ok_ = true;
}

// ImGui goes first, while the GL objects of its backend can still be deleted. The rest depends on
// how far the constructor got: names that were never generated are 0, which the glDelete calls on
// buffers, textures and vertex arrays ignore.
GlRenderer::~GlRenderer() {
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    // Without loaded entry points the calls below would go through null pointers, and without a
    // context there is nothing to delete from.
    if (!glLoaded_ || !SDL_GL_GetCurrentContext()) return;
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteBuffers(1, &m.outlineVbo);
    }
    sky_.reset();
    for (auto& [k, t] : textures_)
        glDeleteTextures(1, &t.second);
    for (GLuint p : {lit_.id, depth_.id, colour_.id})
        if (p) glDeleteProgram(p);
    DestroySkinning();
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &tintVbo_);
    glDeleteBuffers(1, &colourVbo_);
    glDeleteVertexArrays(1, &colourVao_);
    glDeleteTextures(1, &white_);
    ReleaseShadowMap();
}

// Zeroing the names matters as much as the deletion: DrawFrame takes a non-zero shadowFbo_ to mean
// that shadows can be drawn.
void GlRenderer::ReleaseShadowMap() {
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    shadowTex_ = shadowFbo_ = 0;
}

// Brings the shadow map and the multisample buffers in line with the current settings and window
// size. A shadow size of 0 or less turns the map off, others are clamped, so 100 becomes 256 and
// 8192 becomes 4096.
void GlRenderer::ApplySettings(glm::ivec2 size) {
    const RenderSettings& s = owner_.settings_;
    const int want = s.shadowMapSize > 0 ? std::clamp(s.shadowMapSize, 256, 4096) : 0;
    if (want != shadowSize_) {
        ReleaseShadowMap();
        // Stores the wanted size even if the creation below fails, so a GPU that cannot make the
        // map is not asked again, with a new warning, on each frame.
        shadowSize_ = want;
        if (want > 0) CreateShadowMap();
    }
    msaa_.Ensure(size, s.msaaSamples);
}

// The program must be the one in use, because glUniform writes to the current program whatever p
// is. shadowTexel_ comes from ShadowPass, which therefore runs earlier in the frame when shadows
// are on.
void GlRenderer::SetShading(Program& p, const Camera& cam) {
    glUniform1i(p.U("uShadowTaps"), owner_.settings_.shadowTaps);
    glUniform1f(p.U("uShadowTexel"), shadowTexel_);
    SetPointLights(p, cam);
}

// Collects the lights of both scenes that can have an effect, ranks them and sends the best few to
// the shader. The same choice holds for the whole frame, not per object.
void GlRenderer::SetPointLights(Program& p, const Camera& cam) {
    // The lights nearest to what the camera looks at, a few metres ahead of it.
    const glm::vec3 focus = cam.transform().position() + cam.transform().forward() * 15.0f;
    std::vector<std::pair<float, const PointLight*>> near;
    for (Scene* s : {&engine_.persistentScene(), &engine_.activeScene()})
        for (PointLight* l : s->FindObjectsOfType<PointLight>())
            if (l->enabled() && l->intensity > 0.0f && l->range > 0.0f)
                near.push_back({glm::distance(l->transform().position(), focus) - l->range, l});
    // Ranking is by the distance from the focus to the edge of a light's range: a light 20 away
    // with range 15 scores 5 and beats one 8 away with range 1, which scores 7. The minimum keeps
    // n within the fixed arrays below, and a negative setting is treated as 0 by the max calls.
    const int n = std::min({int(near.size()), owner_.settings_.maxPointLights, kMaxPointLights});
    std::partial_sort(near.begin(), near.begin() + std::max(n, 0), near.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    glm::vec3 pos[kMaxPointLights], colour[kMaxPointLights];
    float range[kMaxPointLights] = {};
    for (int i = 0; i < n; ++i) {
        const PointLight& l = *near[std::size_t(i)].second;
        pos[i] = l.transform().position();
        colour[i] = l.colour * l.intensity;
        range[i] = l.range;
    }
    glUniform1i(p.U("uPointCount"), std::max(n, 0));
    if (n > 0) {
        // The glm vectors are tightly packed, so the address of the first float serves for all n
        // entries. With n at 0 the arrays are not sent, and uPointCount tells the shader to read
        // none.
        glUniform3fv(p.U("uPointPos"), n, glm::value_ptr(pos[0]));
        glUniform3fv(p.U("uPointColor"), n, glm::value_ptr(colour[0]));
        glUniform1fv(p.U("uPointRange"), n, range);
    }
}

// All three programs are tried even if the first fails, so each failure is logged; CreateSkinning
// runs only when they all linked.
bool GlRenderer::CreatePrograms() {
    lit_.id = gl::LinkProgram(shaders::kLitVertex, shaders::kLitFragment, "scene");
    depth_.id = gl::LinkProgram(shaders::kDepthVertex, shaders::kDepthFragment, "scene");
    colour_.id = gl::LinkProgram(shaders::kColourVertex, shaders::kColourFragment, "scene");
    return lit_.id && depth_.id && colour_.id && CreateSkinning();
}

// Makes a square depth texture of shadowSize_ and a framebuffer that renders into it. On failure
// both names return to 0, so the frame goes on without shadows.
bool GlRenderer::CreateShadowMap() {
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a depth texture depends on the compare mode set below; ES 3.0 treats the
    // texture as incomplete without it. With both, a lookup returns a comparison result and not a
    // depth, and LEQUAL passes where the reference is no farther than the stored surface.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has no colour attachment, so drawing and reading colour are both switched
    // off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::Warn("render: no shadow map on this GPU; shadows are off");
        glDeleteFramebuffers(1, &shadowFbo_);
        glDeleteTextures(1, &shadowTex_);
        shadowFbo_ = shadowTex_ = 0;
    }
    return complete;
}

// Rebuilds the whole atlas from the common ranges plus owner_.glyphs_, then uploads it. It must
// run outside an ImGui frame, since ImGui locks the atlas between NewFrame and Render; the
// constructor and the top of DrawFrame meet that.
void GlRenderer::BuildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    // The common simplified characters cover most text; everything the game has asked to draw
    // so far is added on top, and a later text with new characters rebuilds the atlas once.
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    builder.AddText("（）“”‘’…—·、，。！？：；《》【】");
    for (unsigned c : owner_.glyphs_)
        builder.AddChar(ImWchar(c));
    // The casts to ImWchar keep 16 bits, which covers code points up to U+FFFF. A build configured
    // with 32-bit characters stops here, so that the assumption is looked at again.
    static_assert(sizeof(ImWchar) == 2);
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    ImFontConfig cfg;
    // One sample per pixel keeps the atlas small; with thousands of characters, oversampling would
    // multiply the texture's area.
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    // Clear destroyed the font this pointed to, so the old pointer must not survive.
    font_ = nullptr;
    // Found once (engine/platform/Fonts.h has the search list); the atlas borrows the bytes.
    if (!fontSearched_) {
        // Set before the search, so a failed search is not repeated on each rebuild either.
        fontSearched_ = true;
        if (auto f = platform::FindCjkFont()) {
            log::Info("render: font {}", f->origin);
            fontBytes_ = std::move(f->bytes);
        }
    }
    if (!fontBytes_.empty()) {
        // fontBytes_ owns the memory and is needed again for the next rebuild. If the atlas owned
        // it, ImGui would free a buffer that belongs to a std::string.
        cfg.FontDataOwnedByAtlas = false;
        font_ = io.Fonts->AddFontFromMemoryTTF(fontBytes_.data(), int(fontBytes_.size()), fontSize_,
                                               &cfg, ranges.Data);
    }
    // After this fallback font_ is set, which DrawFrame and DrawOverlays rely on without a check.
    if (!font_) {
        log::Warn(
            "render: no Chinese font found (assets fonts/ or the system's); Chinese text shows as "
            "'?'");
        font_ = io.Fonts->AddFontDefault();
    }
    // The atlas copies the ranges only while building, which the texture upload does now.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    // Remembers which requests this atlas has dealt with, including characters the font has no
    // glyph for, so those do not cause a rebuild every frame.
    atlasGlyphs_ = owner_.glyphs_;
}

float GlRenderer::pixelsPerMm() const {
    return platform::PixelsPerMillimetre(window_);
}

// At least 1 by 1, so the aspect ratio never divides by zero when the window has no drawable area.
glm::ivec2 GlRenderer::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

// Returns the GL copy of a mesh, making it on first use. The map is keyed by address, and the weak
// pointer confirms that the entry still belongs to this mesh. A hit does not compare contents, so
// vertices changed in place after the first upload are not sent again.
GlRenderer::GpuMesh& GlRenderer::Upload(const MeshPtr& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.source.lock() == mesh) return it->second;
    if (it != meshes_.end()) {  // the address was reused by a new mesh
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        glDeleteBuffers(1, &it->second.outlineVbo);
        meshes_.erase(it);
    }
    GpuMesh g;
    g.source = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // From here to the unbind, the vertex array records every attribute together with the buffer
    // bound at that moment. Locations 0, 1, 2 and 8 come from the vertex itself, 7 from the
    // outline normals, 3 to 6 from the instance matrix and 9 from the instance tint; the shaders
    // must use the same numbers.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices().size() * sizeof(Vertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
    const std::vector<glm::vec3> outline = OutlineNormals(*mesh);
    glGenBuffers(1, &g.outlineVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.outlineVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(outline.size() * sizeof(glm::vec3)), outline.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    // These attributes point into buffers shared by all meshes. DrawInstances refills the buffers
    // under the same names, so the vertex array stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(GLuint(3 + col));
        // A matrix attribute takes four locations, one per column: columns 0 to 3 start at bytes
        // 0, 16, 32 and 48 of each 64-byte matrix. The divisor of 1 advances them once per
        // instance and not per vertex.
        glVertexAttribPointer(GLuint(3 + col), 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(sizeof(glm::vec4) * std::size_t(col)));
        glVertexAttribDivisor(GLuint(3 + col), 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, tintVbo_);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    glVertexAttribDivisor(9, 1);
    // The index buffer binding is part of the vertex array's state, so it must be made while the
    // array is bound and not undone before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(mesh->indices().size() * sizeof(std::uint32_t)), mesh->indices().data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = GLsizei(mesh->indices().size());
    return meshes_[mesh.get()] = g;
}

// Works like Upload: keyed by address, checked through the weak pointer, replaced when the address
// now belongs to another texture. A null texture gives the white one. A cached texture is returned
// without being bound, so callers must bind the id themselves.
GLuint GlRenderer::TextureFor(const TexturePtr& t) {
    if (!t) return white_;
    auto it = textures_.find(t.get());
    if (it != textures_.end() && it->second.first.lock() == t) return it->second.second;
    if (it != textures_.end()) {
        glDeleteTextures(1, &it->second.second);
        textures_.erase(it);
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Texture rows start at the top and GL's at the bottom; UVs of our meshes put v=0 at the
    // bottom, so the upload stays as it is and v is read as given.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    // Mipmaps are built from the level uploaded just above, so this has to follow glTexImage2D.
    if (t->sampling().mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    ApplySampling(t->sampling());
    textures_[t.get()] = {t, id};
    return id;
}

// The caches hold weak pointers and so never keep a mesh or texture alive. Once the last owner
// lets go, this sweep deletes the GL objects and the entry. erase returns the next iterator, which
// is why only the other branch advances.
void GlRenderer::PurgeExpired() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            glDeleteBuffers(1, &it->second.outlineVbo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.first.expired()) {
            glDeleteTextures(1, &it->second.second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// The list only grows, so it may be longer than n. DrawInstances accepts that, because it uploads
// just one tint per model.
const std::vector<glm::vec4>& GlRenderer::White(std::size_t n) {
    if (whiteTints_.size() < n) whiteTints_.resize(n, glm::vec4(1.0f));
    return whiteTints_;
}

// Copies the instances worth drawing into nearModels_ and nearTints_, dropping small ones that are
// far away. Both lists are shared scratch space that the next call overwrites, so the draw must
// follow at once. eye_ must already be set for the frame. A reach of 0 or less keeps everything.
void GlRenderer::KeepNear(const DrawBatch& b, float reach) {
    nearModels_.clear();
    nearTints_.clear();
    const float r = b.mesh->boundingRadius();
    for (std::size_t i = 0; i < b.models.size(); ++i) {
        const glm::mat4& m = b.models[i];
        // The longest matrix column is the largest scale on any axis, so the scaled radius still
        // encloses an unevenly stretched mesh.
        const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                      glm::length(glm::vec3(m[2]))});
        const bool detail = r * scale < owner_.settings_.detailRadius;
        // With detailRadius 1.5 and reach 40, an instance of radius 1 at distance 42 is dropped,
        // since 42 - 1 = 41 is past the reach; one of radius 3 is no detail and stays at any
        // distance.
        if (reach > 0.0f && detail && glm::distance(glm::vec3(m[3]), eye_) - r * scale > reach)
            continue;
        nearModels_.push_back(m);
        nearTints_.push_back(i < b.tints.size() ? b.tints[i] : glm::vec4(1.0f));
    }
}

// Draws all the models in one instanced call with the program and state the caller has set. Only
// the mesh of the batch is used; models and tints are passed apart so that a filtered list can
// stand in for the batch's own. Fewer tints than models would make GL read past the buffer, so
// that case draws nothing.
void GlRenderer::DrawInstances(const DrawBatch& b, const std::vector<glm::mat4>& models,
                               const std::vector<glm::vec4>& tints) {
    GpuMesh& g = Upload(b.mesh);
    if (g.count == 0 || models.empty() || tints.size() < models.size()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Replacing the whole store, not writing into it, lets the driver hand out fresh memory while
    // earlier draws still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(glm::mat4)), models.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, tintVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(glm::vec4)), tints.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(g.vao);
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr,
                            GLsizei(models.size()));
    ++drawCalls_;
    instances_ += int(models.size());
}

// Runs either the surface pass or the outline pass over the same batches. The caller makes p
// current and sets the cull side and blending.
void GlRenderer::DrawBatches(const std::vector<DrawBatch>& batches, Program& p, bool outlinePass) {
    for (const DrawBatch& b : batches) {
        const Material& m = *b.material;
        ApplySurface(m, p, outlinePass);
        if (outlinePass) {
            const float w = m.outlineWidth();
            // The negated test skips a NaN width as well as zero and negative ones.
            if (!(w > 0.0f)) continue;
            SetOutlineUniforms(m, p);
            KeepNear(b, owner_.settings_.detailOutlineDistance);
            // White tints keep the instance colours out of the outline, whose look comes from
            // SetOutlineUniforms.
            DrawInstances(b, nearModels_, White(nearModels_.size()));
            continue;
        }
        SetInstancedColourUniforms(m, p);
        DrawInstances(b, b.models, b.tints);
    }
    // Leaves culling on for the next pass, whatever the last surface needed.
    glEnable(GL_CULL_FACE);
}

// Fits the light's view to the camera and draws the opaque casters into the depth map. It also
// sets lightViewProj_ and shadowTexel_, which the lit programs read later in the frame. The
// viewport is left at the map's size, so DrawFrame has to set it again.
void GlRenderer::ShadowPass(const DrawList& list, const Camera& cam, float aspect) {
    const Lighting& L = owner_.lighting_;
    ShadowFitInput in;
    in.cameraWorld = cam.transform().localToWorld();
    in.fieldOfView = cam.fieldOfView;
    in.aspect = aspect;
    in.nearClip = cam.nearClip;
    in.distance = std::max(L.shadowDistance, 1.0f);
    in.sunDirection = L.sunDirection;
    in.mapSize = shadowSize_;
    lightViewProj_ = FitShadow(in).viewProj;
    shadowTexel_ = 1.0f / float(shadowSize_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depth_.id);
    glUniformMatrix4fv(depth_.U("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    for (const DrawBatch& b : list.opaque)
        if (b.castShadows) {
            KeepNear(b, owner_.settings_.detailShadowDistance);
            DrawInstances(b, nearModels_, nearTints_);
        }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws loose vertices of 7 floats each; one line is 14 floats and so 2 vertices. Depth, blending
// and culling are up to the caller.
void GlRenderer::DrawColoured(const std::vector<float>& data, GLenum mode, const glm::mat4& vp) {
    if (data.empty()) return;
    glUseProgram(colour_.id);
    glUniformMatrix4fv(colour_.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glBindVertexArray(colourVao_);
    glBindBuffer(GL_ARRAY_BUFFER, colourVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, GLsizei(data.size() / 7));
    ++drawCalls_;
}

// Debug-style lines and particles share one vertex format and one buffer. Lines are drawn first
// with blending off, particles second with it on.
void GlRenderer::DrawLinesAndParticles(const Camera& cam, const glm::mat4& vp) {
    std::vector<float> v;
    auto put = [&v](glm::vec3 p, glm::vec4 c) {
        v.insert(v.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
    };
    for (const LineSegment& s : owner_.lines_.segments()) {
        put(s.from, s.colour);
        put(s.to, s.colour);
    }
    DrawColoured(v, GL_LINES, vp);

    v.clear();
    const glm::vec3 right = cam.transform().right(), up = cam.transform().up();
    for (Scene* s : {&engine_.persistentScene(), &engine_.activeScene()})
        for (ParticleEmitter* e : s->FindObjectsOfType<ParticleEmitter>()) {
            if (!e->enabled()) continue;
            for (const auto& p : e->particles()) {
                glm::vec4 c = e->colour;
                // Fades a particle out evenly over its life: at age 1 of 4 it keeps 0.75 of the
                // emitter's alpha. The lower bound avoids dividing by a zero lifetime.
                c.a *= 1.0f - p.age / std::max(p.lifetime, 1e-4f);
                const glm::vec3 r = right * e->size * 0.5f, u = up * e->size * 0.5f;
                const glm::vec3 a = p.position - r - u, b = p.position + r - u,
                                d = p.position + r + u, f = p.position - r + u;
                // Two triangles along the camera's right and up vectors make a square that faces
                // the view, 6 vertices per particle.
                for (glm::vec3 q : {a, b, d, a, d, f})
                    put(q, c);
            }
        }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are tested against the scene's depth but write none, because they are not sorted
    // and would otherwise cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawColoured(v, GL_TRIANGLES, vp);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Paints a flat silhouette of each target over the places where it is hidden. It compares against
// the depth buffer the opaque passes left, so it has to come after them and before that buffer is
// cleared.
void GlRenderer::SeeThroughPass(const Camera& cam, const glm::mat4& vp) {
    for (SeeThrough* st : cam.gameObject().GetComponents<SeeThrough>()) {
        GameObject* target = st->target.get();
        if (!st->enabled() || !target || !target->activeInHierarchy() || !(st->transparency > 0.0f))
            continue;
        std::vector<MeshRenderer*> parts;
        target->GetComponentsInChildren<MeshRenderer>(parts);
        glUseProgram(lit_.id);
        glUniformMatrix4fv(lit_.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
        glUniform1f(lit_.U("uOutline"), 0.0f);
        // Unlit with a white texture and no outline, so the materials of the parts do not shape
        // the silhouette.
        glUniform1i(lit_.U("uUnlit"), 1);
        glm::vec4 c = st->colour;
        // A colour alpha of 0.8 with a transparency of 0.5 gives 0.4.
        c.a *= std::clamp(st->transparency, 0.0f, 1.0f);
        glUniform4fv(lit_.U("uColor"), 1, glm::value_ptr(c));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white_);
        // Only where something nearer hides the target.
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (MeshRenderer* r : parts)
            if (r->enabled() && r->mesh)
                DrawInstances({r->mesh, r->material, false, {}, {}},
                              {r->transform().localToWorld()}, White(1));
        DrawSkinnedSilhouette(*target, c, vp);
        // Puts back the depth and blend state that DrawFrame set up, which the lines and particles
        // drawn next depend on.
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
}

// Queues text labels, registered overlays and the screen fade in ImGui's draw lists; the drawing
// itself happens in DrawFrame after ImGui::Render. Without a camera only the labels are left out.
void GlRenderer::DrawOverlays(const Camera* cam, float aspect) {
    const glm::ivec2 size = drawableSize();
    ImDrawList* bg = ImGui::GetBackgroundDrawList();
    // Label sizes are meant for a screen 1080 pixels high: size 24 becomes 48 pixels at a height
    // of 2160.
    const float scale = float(size.y) / 1080.0f;
    if (cam) {
        for (Scene* s : {&engine_.persistentScene(), &engine_.activeScene()})
            for (TextLabel* l : s->FindObjectsOfType<TextLabel>()) {
                if (!l->enabled() || l->text.empty()) continue;
                // The atlas cannot change during the frame, so a new character is only noted here
                // and gets its glyph at the start of the next DrawFrame.
                owner_.RequestGlyphs(l->text);
                const glm::vec3 vp =
                    cam->WorldToViewportPoint(l->transform().position() + l->offset, aspect);
                // A point behind the camera would project to a mirrored spot on screen, so it has
                // to be dropped.
                if (vp.z < cam->nearClip) continue;
                const float px = std::clamp(l->size, 1.0f, 400.0f) * scale;
                const ImVec2 ts = font_->CalcTextSizeA(px, FLT_MAX, 0.0f, l->text.c_str());
                // Centres the text on the point: 100 pixels of text at the middle of a 1920-pixel
                // width start at 910. The viewport's y runs upwards and ImGui's downwards, hence 1
                // - y.
                const ImVec2 at(vp.x * float(size.x) - ts.x * 0.5f,
                                (1.0f - vp.y) * float(size.y) - ts.y * 0.5f);
                if (l->outline) {
                    const ImU32 rim = ToImColour({0, 0, 0, 0.75f * l->colour.a});
                    // Four shifted copies under the text form the rim, 2 pixels wide for 48-pixel
                    // text and at least 1.
                    const float o = std::max(1.0f, px / 24.0f);
                    for (ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)})
                        bg->AddText(font_, px, ImVec2(at.x + d.x, at.y + d.y), rim,
                                    l->text.c_str());
                }
                bg->AddText(font_, px, at, ToImColour(l->colour), l->text.c_str());
            }
    }
    OverlayContext ctx{bg, font_, glm::vec2(size), fontSize_, pixelsPerMm()};
    for (auto& fn : owner_.overlays_)
        fn(ctx);
    const ScreenFade& fade = engine_.screenFade();
    // A NaN or infinite fade counts as none, so a bad value cannot black out the screen. The
    // foreground list puts the fade over labels, overlays and ImGui windows.
    const float a = std::isfinite(fade.value) ? std::clamp(fade.value, 0.0f, 1.0f) : 0.0f;
    if (a > 0.0f)
        ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0, 0),
                                                      ImVec2(float(size.x), float(size.y)),
                                                      ToImColour(glm::vec4(fade.colour, a)));
}

void GlRenderer::DrawFrame() {
    drawCalls_ = instances_ = 0;
    // A differing count is the cheap sign of new requests. Characters the common ranges already
    // cover are merely noted; a rebuild follows only if some glyph is really absent. This must
    // stay ahead of ImGui::NewFrame, which locks the atlas.
    if (owner_.glyphs_.size() != atlasGlyphs_.size()) {
        bool missing = false;
        for (unsigned c : owner_.glyphs_)
            if (!atlasGlyphs_.contains(c) && !font_->FindGlyphNoFallback(ImWchar(c)))
                missing = true;
        if (missing)
            BuildFonts();
        else
            atlasGlyphs_ = owner_.glyphs_;
    }
    PurgeExpired();
    const glm::ivec2 size = drawableSize();
    const float aspect = float(size.x) / float(size.y);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    Camera* cam = Camera::Main(engine_);
    const Lighting& L = owner_.lighting_;
    RenderStats& stats = owner_.stats_;
    stats = {};
    if (cam) {
        // KeepNear measures from here, so it has to be set before the shadow and outline passes.
        eye_ = cam->transform().position();
        DrawList list = BuildDrawList(engine_, *cam, aspect);
        SkinnedDrawList skinned;
        BuildSkinnedDrawList(engine_, *cam, aspect, skinned);
        UploadPalettes(skinned);
        stats.visibleObjects = list.visibleObjects + skinned.visibleObjects;
        stats.culledObjects = list.culledObjects + skinned.culledObjects;
        // The full set of depth, cull and blend state is stated each frame, since the passes below
        // switch parts of it and assume these values to begin with.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);  // see engine/render/Primitives.h
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        // Has to precede the shadowFbo_ test, as it may create or release the map.
        ApplySettings(size);
        const bool shadows = L.shadows && shadowFbo_;
        if (shadows) ShadowPass(list, *cam, aspect);
        if (shadows) DrawSkinnedShadows(skinned);

        const bool msaa = msaa_.samples() > 0;
        if (msaa) msaa_.Bind();
        // ShadowPass left the viewport at the size of the shadow map.
        glViewport(0, 0, size.x, size.y);
        const glm::vec4 cc = cam->clearColour;
        glClearColor(cc.r, cc.g, cc.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const glm::mat4 vp = cam->ProjectionMatrix(aspect) * cam->ViewMatrix();
        SetSceneUniforms(skinLit_, vp, shadows, *cam);
        SetShading(skinLit_, *cam);
        // Makes lit_ current again before its uniforms are set, as the skinned program was served
        // just above.
        glUseProgram(lit_.id);
        glUniformMatrix4fv(lit_.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
        glUniformMatrix4fv(lit_.U("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
        glUniform1i(lit_.U("uTex"), 0);
        glUniform1i(lit_.U("uShadow"), 1);
        glActiveTexture(GL_TEXTURE1);
        // Unit 1 holds the shadow map and unit 0 the material's texture, matching the two sampler
        // uniforms above.
        glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
        glUniform1i(lit_.U("uShadowOn"), shadows ? 1 : 0);
        SetShading(lit_, *cam);
        const glm::vec3 sun = glm::normalize(L.sunDirection);
        glUniform3fv(lit_.U("uSunDir"), 1, glm::value_ptr(sun));
        const glm::vec3 sc = L.sunColour * L.sunIntensity;
        glUniform3fv(lit_.U("uSunColor"), 1, glm::value_ptr(sc));
        glUniform3fv(lit_.U("uAmbient"), 1, glm::value_ptr(L.ambientColour));
        glUniform1i(lit_.U("uFogOn"), L.fog ? 1 : 0);
        glUniform3fv(lit_.U("uFogColor"), 1, glm::value_ptr(L.fogColour));
        glUniform2f(lit_.U("uFog"), L.fogStart, L.fogEnd);
        const glm::vec3 eye = cam->transform().position();
        glUniform3fv(lit_.U("uCamPos"), 1, glm::value_ptr(eye));
        DrawBatches(list.opaque, lit_, false);
        DrawSkinned(skinned, skinLit_, SkinnedPass::Colour);
        glCullFace(GL_FRONT);  // the inverted hull shows only its inside, around the model
        DrawSkinned(skinned, skinLit_, SkinnedPass::Outline);
        glUseProgram(lit_.id);
        DrawBatches(list.opaque, lit_, true);
        glCullFace(GL_BACK);
        // The sky follows the opaque surfaces and precedes the blended ones, which need it already
        // in place behind them.
        if (L.sky.enabled && sky_) {
            // The sky's rays ignore where the camera stands: its view without the translation.
            glm::mat4 view = cam->ViewMatrix();
            view[3] = glm::vec4(0, 0, 0, 1);
            sky_->Draw(L.sky, cam->ProjectionMatrix(aspect) * view, engine_.time().unscaledTime);
            glUseProgram(lit_.id);
        }
        if (!list.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            DrawBatches(list.transparent, lit_, false);
            DrawSkinned(skinned, skinLit_, SkinnedPass::Transparent);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glActiveTexture(GL_TEXTURE1);
        // Unbinds the shadow map so that it is not still set for sampling when the next frame
        // renders into it. Unit 0 is made active again for the passes that follow.
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        SeeThroughPass(*cam, vp);
        DrawLinesAndParticles(*cam, vp);
        // Lines and particles are still multisampled; the overlays come after the resolve and go
        // straight to the window.
        if (msaa) msaa_.ResolveToWindow();
    } else {
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindVertexArray(0);
    DrawOverlays(cam, aspect);
    ImGui::Render();
    ImDrawData* dd = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(dd);
    // Counts each ImGui command as one draw call on top of the scene's own.
    for (int i = 0; i < dd->CmdListsCount; ++i)
        drawCalls_ += dd->CmdLists[i]->CmdBuffer.Size;
    stats.drawCalls = drawCalls_;
    stats.instances = instances_;
}

// Returns tightly packed RGBA rows, 4 bytes a pixel, starting with the bottom row as GL does, so a
// caller that wants the top row first has to flip them. It reads the framebuffer bound at the
// time; call it after DrawFrame and before the buffers are swapped, as the back buffer's contents
// are not guaranteed afterwards.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int& width, int& height) {
    const glm::ivec2 s = drawableSize();
    width = s.x;
    height = s.y;
    std::vector<std::uint8_t> px(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace eng
