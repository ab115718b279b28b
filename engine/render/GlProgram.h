#pragma once
#include <string_view>

#include "engine/render/Gl.h"

namespace eng::gl {

// Compiles and links a vertex and a fragment shader into a program; 0 when either stage does
// not compile or the program does not link, with the driver's message logged under `what`
// ("sky", "skinned", ...). Every pass of the renderer builds its programs through it.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string_view what);

}  // namespace eng::gl
