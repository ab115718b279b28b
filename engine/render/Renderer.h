#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/render/Lighting.h"
#include "engine/render/Lines.h"
#include "engine/render/RenderSettings.h"

struct SDL_Window;
struct ImDrawList;
struct ImFont;

namespace eng {

class Engine;
class GlRenderer;

struct RenderStats {
    int drawCalls = 0;  // GL draw calls of the last frame, UI included
    int instances = 0;
    int visibleObjects = 0;
    int culledObjects = 0;
};

// What an overlay (the UI, debug views) draws into, after the 3D scene and the world labels
// and before the screen fade.
struct OverlayContext {
    ImDrawList* drawList = nullptr;
    ImFont* font = nullptr;
    glm::vec2 screenSize{0.0f};         // pixels
    float fontBaseSize = 32.0f;         // the size the font atlas was built at
    float pixelsPerMm = 96.0f / 25.4f;  // the display's density (engine/platform/DisplayDensity.h)
};

// The engine-wide renderer: `engine.AddSystem<Renderer>(engine)`. It keeps the lighting, the
// debug lines and the overlays in every run; only after AttachWindow (windowed runs) does it
// create GL objects and draw. Headless runs never touch GL.
class Renderer : public FrameSystem {
  public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    Lighting& lighting() { return lighting_; }
    // Shadow resolution, anti-aliasing and light count; applied from the next frame.
    RenderSettings& settings() { return settings_; }
    // Multisampling in use (0 off), which the GL context may cap below what was asked.
    int msaaSamples() const;
    LineBuffer& lines() { return lines_; }
    void DrawLine(glm::vec3 from, glm::vec3 to, glm::vec4 colour = glm::vec4(1.0f)) {
        lines_.Add(from, to, colour);
    }
    void DrawLines(std::span<const LineSegment> segments) { lines_.Add(segments); }

    using Overlay = std::function<void(const OverlayContext&)>;
    void AddOverlay(Overlay fn) { overlays_.push_back(std::move(fn)); }

    // Creates the GL backend on the window's current GL ES context. False (logged) on failure.
    bool AttachWindow(SDL_Window* window);
    // Frees the GL objects while the context still exists (before the window closes).
    void DetachWindow();
    bool hasWindow() const { return gl_ != nullptr; }
    // Drawable pixels of the window; headless runs pretend to be 1920x1080.
    glm::ivec2 screenSize() const;
    void SetHeadlessScreenSize(glm::ivec2 s) { headlessSize_ = s; }
    // Pixels per millimetre of the display (engine/platform/DisplayDensity.h); headless runs
    // answer what SetHeadlessDensity set, 96 dpi unless told.
    float pixelsPerMm() const;
    void SetHeadlessDensity(float pixelsPerMm) { headlessDensity_ = pixelsPerMm; }

    // Text that will be drawn: its characters join the glyph atlas (rebuilt between frames).
    void RequestGlyphs(std::string_view utf8);
    const std::set<unsigned>& requestedGlyphs() const { return glyphs_; }

    // Saves the frame being drawn as PNG at the end of this frame; `done` gets the outcome.
    // Without a window it fails at once.
    using ScreenshotDone = std::function<void(bool ok, const std::string& error)>;
    void RequestScreenshot(std::filesystem::path file, ScreenshotDone done);

    const RenderStats& stats() const { return stats_; }
    // The GPU name of a texture for ImGui draw lists (uploads it once); 0 without a window.
    unsigned TextureHandle(const std::shared_ptr<const class Texture>& t);

    void Render() override;
    void EndOfFrame() override;

  private:
    friend class GlRenderer;
    Engine& engine_;
    Lighting lighting_;
    RenderSettings settings_;
    LineBuffer lines_;
    std::vector<Overlay> overlays_;
    std::set<unsigned> glyphs_;
    std::unique_ptr<GlRenderer> gl_;
    glm::ivec2 headlessSize_{1920, 1080};
    float headlessDensity_ = 96.0f / 25.4f;
    RenderStats stats_;
    std::filesystem::path shotFile_;
    ScreenshotDone shotDone_;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<unsigned> DecodeUtf8(std::string_view text);

}  // namespace eng
