#pragma once
#include <SDL.h>

namespace eng::platform {

// Pixels per millimetre of the display a window is on, so that text and touch targets keep
// their physical size from a desktop monitor to a 400 dpi phone. Falls back to 96 dpi when the
// display does not report a density (Xvfb, some desktops).
// A window may carry a stated density instead: SDL window data under `kStatedDpi` pointing at a
// float of dots per inch that lives as long as the window (a phone's screen tried on the
// desktop: `vornet --window 2400x1080 --dpi 400`).
float PixelsPerMillimetre(SDL_Window* window);
inline constexpr const char* kStatedDpi = "eng.statedDpi";

// The pixel size that keeps `millimetres` on screen, never below `minimumPixels` (what reads
// on a desktop monitor that reports a low density).
float PhysicalSize(float pixelsPerMillimetre, float millimetres, float minimumPixels);

}  // namespace eng::platform
