/*
 * Turns a display's density into pixels per millimetre, and sizes in millimetres into pixels. The
 * result of PixelsPerMillimetre is meant for PhysicalSize, which still returns a usable size when
 * the density is not.
 */
#include "engine/platform/DisplayDensity.h"

#include <algorithm>
#include <cmath>

namespace eng::platform {

namespace {
constexpr float kMillimetresPerInch = 25.4f;
constexpr float kFallbackDpi = 96.0f;
}  // namespace

float PixelsPerMillimetre(SDL_Window* window) {
    float ddpi = 0.0f;
    const auto* stated =
        window ? static_cast<const float*>(SDL_GetWindowData(window, kStatedDpi)) : nullptr;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (stated)
        ddpi = *stated;
    else if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0)
        ddpi = kFallbackDpi;
    // Applies to a stated density too: 0, NaN or 5000 all become 96.
    if (!std::isfinite(ddpi) || ddpi < 20.0f || ddpi > 2000.0f) ddpi = kFallbackDpi;
    // Drawable pixels can outnumber window points (high-density desktops).
    int ww = 0, dw = 0, h = 0;
    if (window) {
        SDL_GetWindowSize(window, &ww, &h);
        SDL_GL_GetDrawableSize(window, &dw, &h);
    }
    // A 1440-point window with 2880 drawable pixels gives 2, so 96 dpi becomes 192 / 25.4, about
    // 7.6 pixels per millimetre.
    const float pixelRatio = ww > 0 && dw > 0 ? float(dw) / float(ww) : 1.0f;
    return ddpi * pixelRatio / kMillimetresPerInch;
}

float PhysicalSize(float pixelsPerMillimetre, float millimetres, float minimumPixels) {
    if (!std::isfinite(pixelsPerMillimetre) || pixelsPerMillimetre <= 0.0f) return minimumPixels;
    return std::max(minimumPixels, pixelsPerMillimetre * millimetres);
}

}  // namespace eng::platform
