/*
 * Builds GL programs from shader source. LinkProgram compiles both stages through CompileStage,
 * links them and returns a program the caller must delete; on failure it deletes what it made and
 * returns 0. It needs a current context and a successful gl::Load.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

namespace eng::gl {

namespace {

GLuint CompileStage(GLenum type, const char* src, std::string_view what) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log::Error("render: {} {} shader does not compile: {}", what,
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint LinkProgram(const char* vs, const char* fs, std::string_view what) {
    const GLuint v = CompileStage(GL_VERTEX_SHADER, vs, what);
    const GLuint f = CompileStage(GL_FRAGMENT_SHADER, fs, what);
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks attached shaders for deletion; they go away with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        log::Error("render: {} shaders do not link: {}", what, buf);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace eng::gl
