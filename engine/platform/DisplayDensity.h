#pragma once
#include <SDL.h>

namespace eng::platform {

// Pixels per millimetre of the display a window is on, so that text and touch targets keep
// their physical size from a desktop monitor to a 400 dpi phone. Falls back to 96 dpi when the
// display does not report a density (Xvfb, some desktops).
float PixelsPerMillimetre(SDL_Window* window);

// The pixel size that keeps `millimetres` on screen, never below `minimumPixels` (what reads
// on a desktop monitor that reports a low density).
float PhysicalSize(float pixelsPerMillimetre, float millimetres, float minimumPixels);

}  // namespace eng::platform
