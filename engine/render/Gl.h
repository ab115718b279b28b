#pragma once
// GL ES 3.0 for the engine: include this instead of <GLES3/gl3.h>. Every GL call goes through a
// pointer that gl::Load fills from SDL_GL_GetProcAddress once a context exists, so the game
// links no GL library and loads none itself: SDL brings the platform's GL ES driver (EGL and
// libGLESv2 on Linux and Android), and nothing ever asks for desktop libGL.so.1. ImGui's GL
// backend is compiled against this header too (engine/render/CMakeLists.txt).
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

#define VORNET_GL(type, name) extern type vornet_##name;
#include "engine/render/GlEntryPoints.inc"
#undef VORNET_GL
#include "engine/render/GlNames.h"

#ifdef __cplusplus
namespace eng::gl {
// Fills every entry point from the current context; false (with a log line naming the first
// missing one) when the driver lacks any.
bool Load();
}  // namespace eng::gl
#endif
