// A linked GLSL program with its uniform locations looked up once. Sources are written in the
// common subset of GLSL 3.30 and GLSL ES 3.00; the version line is prefixed here.
#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/core/Math.h"

namespace engine::detail {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's message in *error. `defines` goes after the version line.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error,
               const char* defines = "");
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

    static void Set(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]); }
    static void Set(GLint location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
    static void Set(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
    static void SetRgb(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }
    static void Set(GLint location, float v) { glUniform1f(location, v); }

private:
    GLuint program_ = 0;
};

}  // namespace engine::detail
