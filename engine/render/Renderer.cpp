/*
 * Keeps the render state that exists with or without a window, and passes drawing and queries on
 * to the GL backend once one is attached; without it, sizes and densities come from the headless
 * values. A screenshot request is stored, then served in EndOfFrame, after the frame has been
 * drawn.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"

namespace eng {

Renderer::Renderer(Engine& engine) : engine_(engine) {}
// Defined here because the header only forward-declares GlRenderer, and unique_ptr needs the
// complete type to delete it.
Renderer::~Renderer() = default;

bool Renderer::AttachWindow(SDL_Window* window) {
    auto gl = std::make_unique<GlRenderer>(*this, engine_, window);
    // The new backend stays local until it reports success, so a failed attach leaves gl_ as it
    // was.
    if (!gl->ok()) return false;
    gl_ = std::move(gl);
    return true;
}

void Renderer::DetachWindow() {
    if (shotDone_) {
        auto done = std::move(shotDone_);
        shotDone_ = nullptr;
        done(false, "the window closed");
    }
    gl_.reset();
}

int Renderer::msaaSamples() const {
    return gl_ ? gl_->msaaSamples() : 0;
}

float Renderer::pixelsPerMm() const {
    return gl_ ? gl_->pixelsPerMm() : headlessDensity_;
}

glm::ivec2 Renderer::screenSize() const {
    return gl_ ? gl_->drawableSize() : headlessSize_;
}

void Renderer::RequestGlyphs(std::string_view utf8) {
    for (unsigned c : DecodeUtf8(utf8))
        if (c >= 0x20 && c <= 0xFFFF) glyphs_.insert(c);
}

void Renderer::RequestScreenshot(std::filesystem::path file, ScreenshotDone done) {
    if (!gl_) {
        if (done) done(false, "screenshots need a window (this run is headless)");
        return;
    }
    if (shotDone_) shotDone_(false, "replaced by a newer screenshot request");
    shotFile_ = std::move(file);
    shotDone_ = std::move(done);
}

unsigned Renderer::TextureHandle(const std::shared_ptr<const Texture>& t) {
    return gl_ ? gl_->TextureName(t) : 0u;
}

void Renderer::Render() {
    if (gl_) gl_->DrawFrame();
}

void Renderer::EndOfFrame() {
    if (gl_ && shotDone_) {
        std::string error;
        int w = 0, h = 0;
        std::vector<std::uint8_t> px = gl_->ReadPixels(w, h);
        const bool ok = screenshot::WritePng(shotFile_, w, h, px, error);
        if (ok)
            log::Info("screenshot saved to {}", shotFile_.string());
        else
            log::Warn("screenshot failed: {}", error);
        // Moved out and cleared before the call, so a callback that requests another screenshot
        // does not have its new request wiped.
        auto done = std::move(shotDone_);
        shotDone_ = nullptr;
        done(ok, error);
    }
    lines_.Clear();
}

std::vector<unsigned> DecodeUtf8(std::string_view s) {
    std::vector<unsigned> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of continuation bytes. For C3 A9, extra is 1, the mask 1F
        // leaves 3, and (3 << 6) | 29 is E9 in hex.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A bad lead byte or a sequence cut off by the end consumes one byte, so decoding resumes
        // at the very next one.
        if (extra < 0 || i + std::size_t(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        unsigned cp = extra == 0 ? c : c & (0x3Fu >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((d >> 6) != 2) bad = true;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

}  // namespace eng
