/*
 * Defines the GL function pointers and fills them. The entry-point list is included twice with
 * different VORNET_GL macros, once to define each pointer as null and once to look it up.
 */
#include "engine/render/Gl.h"

#include <SDL_video.h>

#include "engine/core/Log.h"

#define VORNET_GL(type, name) type vornet_##name = nullptr;
#include "engine/render/GlEntryPoints.inc"
#undef VORNET_GL

namespace eng::gl {

bool Load() {
    // The lookup goes on after a miss, so the logged count is complete.
    int missing = 0;
    const char* first = nullptr;
#define VORNET_GL(type, name)                                             \
    vornet_##name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!vornet_##name && missing++ == 0) first = #name;
#include "engine/render/GlEntryPoints.inc"
#undef VORNET_GL
    if (missing > 0) {
        log::Error("render: the GL ES driver lacks {} entry points (first: {})", missing, first);
        return false;
    }
    return true;
}

}  // namespace eng::gl
