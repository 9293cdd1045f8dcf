/*
 * Compiles a vertex and a fragment shader and links them into one program. Build needs a current
 * GL context, reports the first failure through error, and leaves program_ at 0 whenever it
 * returns false.
 */
#include "engine/render/detail/GlProgram.h"

#include <vector>

namespace engine::detail {

namespace {

const char* VersionHeader() {
    // GLSL ES has no default float precision in fragment shaders, so the header sets one.
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GLuint Compile(GLenum stage, const char* defines, const char* source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    // GL joins the parts in this order. #version must come first, so the sources must not bring
    // their own, and defines must end with a newline or it runs into the source.
    const char* parts[] = {VersionHeader(), defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the text terminated even if the log is empty.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error,
                      const char* defines) {
    // The old program goes first, so a failed rebuild does not bring it back.
    if (program_) glDeleteProgram(program_);  // built again
    program_ = 0;
    std::string why;
    GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertexSource, &why);
    // Skipped after a vertex failure, so why keeps that message.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, defines, fragmentSource, &why) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        *error = std::string(name) + ": " + why;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        *error = std::string(name) + ": link: " + log;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

}  // namespace engine::detail
