#pragma once
#include "engine/render/Gl.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/MsaaTarget.h"
#include "engine/render/SkinnedBatch.h"
#include "engine/render/SkinnedDraw.h"
#include "engine/render/SkyPass.h"

struct SDL_Window;
struct ImFont;

namespace eng {

class Engine;
class Renderer;
class Camera;

// The GL ES 3.0 side of the renderer: shaders, GPU copies of meshes and textures, the sun's
// shadow map, and the ImGui context that draws labels, the UI and the fade. Only windowed runs
// make one.
class GlRenderer {
  public:
    GlRenderer(Renderer& owner, Engine& engine, SDL_Window* window);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ok() const { return ok_; }
    glm::ivec2 drawableSize() const;
    float pixelsPerMm() const;
    void DrawFrame();
    std::vector<std::uint8_t> ReadPixels(int& width, int& height);
    GLuint TextureName(const TexturePtr& t) { return TextureFor(t); }
    int msaaSamples() const { return msaa_.samples(); }

  private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        GLuint vao = 0, vbo = 0, ibo = 0, outlineVbo = 0;
        GLsizei count = 0;
    };
    struct Program {
        GLuint id = 0;
        std::map<std::string, GLint> uniforms;
        GLint U(const char* name);
    };

    struct GpuSkinned {
        std::weak_ptr<const SkinnedMesh> source;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };

    bool CreatePrograms();
    void SetSceneUniforms(Program& p, const glm::mat4& viewProj, bool shadows, const Camera& cam);
    // Skinned meshes (GlSkinning.cpp).
    bool CreateSkinning();
    void DestroySkinning();
    GpuSkinned& UploadSkinned(const SkinnedMeshPtr& mesh);
    void DrawSkinned(const SkinnedDrawList& list, Program& p, SkinnedPass pass);
    void DrawSkinnedBatch(const SkinnedBatch& b, bool tinted);
    void DrawSkinnedShadows(const SkinnedDrawList& list);
    void DrawSkinnedSilhouette(GameObject& target, glm::vec4 colour, const glm::mat4& viewProj);
    void UploadPalettes(const SkinnedDrawList& list);
    bool CreateShadowMap();
    void ReleaseShadowMap();
    void ApplySettings(glm::ivec2 size);
    // Soft-shadow taps and the nearest point lights, on the bound program `p`.
    void SetShading(Program& p, const Camera& cam);
    void SetPointLights(Program& p, const Camera& cam);
    void BuildFonts();
    GpuMesh& Upload(const MeshPtr& mesh);
    GLuint TextureFor(const TexturePtr& t);
    // A material's surface state on the bound program `p` (GlSurface.cpp): cut-out alpha and
    // back-face culling, which the outline pass leaves to the pass itself.
    void ApplySurface(const Material& m, Program& p, bool outlinePass);
    // The outline pass's rim of `m`, or the colour pass's surface of an instanced draw (each
    // instance brings its own colour), on the bound program `p` (GlSurface.cpp).
    void SetOutlineUniforms(const Material& m, Program& p);
    void SetInstancedColourUniforms(const Material& m, Program& p);
    static void ApplySampling(const TextureSampling& s);
    void DrawBatches(const std::vector<DrawBatch>& batches, Program& p, bool outlinePass);
    void DrawInstances(const DrawBatch& b, const std::vector<glm::mat4>& models,
                       const std::vector<glm::vec4>& tints);
    const std::vector<glm::vec4>& White(std::size_t n);
    // The instances of `b` that show at `reach` metres from the eye: all of them unless the
    // mesh is a detail (RenderSettings::detailRadius), into nearModels_ and nearTints_.
    void KeepNear(const DrawBatch& b, float reach);
    void ShadowPass(const DrawList& list, const Camera& cam, float aspect);
    void SeeThroughPass(const Camera& cam, const glm::mat4& viewProj);
    void DrawColoured(const std::vector<float>& data, GLenum mode, const glm::mat4& viewProj);
    void DrawLinesAndParticles(const Camera& cam, const glm::mat4& viewProj);
    void DrawOverlays(const Camera* cam, float aspect);
    void PurgeExpired();

    Renderer& owner_;
    Engine& engine_;
    SDL_Window* window_;
    bool ok_ = false;
    bool imgui_ = false;
    Program lit_, depth_, colour_, skinLit_, skinDepth_;
    GLuint paletteTex_ = 0, skinInstanceVbo_ = 0;
    int paletteRows_ = 0, paletteMaxRows_ = 1;
    // Kept between frames so that uploads do not allocate.
    std::vector<glm::vec4> paletteTexels_;
    struct SkinInstance {
        glm::vec4 tint;
        float slot;
    };
    std::vector<SkinInstance> skinInstances_;
    std::vector<glm::mat4> nearModels_;
    std::vector<glm::vec4> nearTints_, whiteTints_;
    std::map<const SkinnedMesh*, GpuSkinned> skinnedMeshes_;
    glm::vec3 eye_{0.0f};  // the camera's position this frame
    GLuint instanceVbo_ = 0, tintVbo_ = 0, colourVao_ = 0, colourVbo_ = 0, white_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 2048;
    float shadowTexel_ = 0.0f;  // one shadow-map texel in texture coordinates
    std::unique_ptr<SkyPass> sky_;
    MsaaTarget msaa_;
    glm::mat4 lightViewProj_{1.0f};
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<const Texture*, std::pair<std::weak_ptr<const Texture>, GLuint>> textures_;
    ImFont* font_ = nullptr;
    std::string fontBytes_;  // the font file, kept for the atlas's rebuilds
    bool fontSearched_ = false;
    bool glLoaded_ = false;
    float fontSize_ = 32.0f;
    std::set<unsigned> atlasGlyphs_;
    int drawCalls_ = 0, instances_ = 0;
};

}  // namespace eng
