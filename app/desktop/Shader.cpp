/*
 * Turns a pair of GLSL sources into a linked program and looks up its uniforms by name. Build
 * sends both stages through Compile, then links them; a failure at either step returns false with
 * the driver's log in `error`. Uniform asks the linked program, so Build has to succeed first, and
 * Release empties the cache because locations belong to one program.
 */
#include "app/desktop/Shader.h"

#include <vector>

namespace kick::desktop {

namespace {
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = gl.CreateShader(kind);
  gl.ShaderSource(s, 1, &source, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl.GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so `log.data()` is a valid empty string even when the driver
    // reports no log.
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
    gl.GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = log.data();
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

void Shader::Release() {
  if (program_) gl.DeleteProgram(program_);
  program_ = 0;
  uniforms_.clear();
}

bool Shader::Build(const char* vs, const char* fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    gl.DeleteShader(v);
    return false;
  }
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, v);
  gl.AttachShader(program_, f);
  gl.LinkProgram(program_);
  gl.DeleteShader(v);
  gl.DeleteShader(f);
  GLint ok = 0;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
    gl.GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = log.data();
    return false;
  }
  return true;
}

GLint Shader::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A name the program lacks gives -1, which is cached too; GL ignores uniform writes to it.
  GLint loc = gl.GetUniformLocation(program_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace kick::desktop
