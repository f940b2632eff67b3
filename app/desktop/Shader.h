// Shader: a compiled and linked GLSL program with cached uniform locations.
#pragma once

#include <string>
#include <unordered_map>

#include "app/desktop/GlApi.h"

namespace kick::desktop {

class Shader {
 public:
  Shader() = default;
  // Touches no GL: by the time an owner goes, the window's context may be
  // gone and GL calls with it. Owners call Release while it is current.
  ~Shader() = default;
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Attribute locations are fixed by the sources' layout qualifiers. False
  // with the driver's message in `error` on a compile or link failure.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { gl.UseProgram(program_); }
  GLint Uniform(const char* name);
  // Frees the program (the context it was built in must be current).
  void Release();

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace kick::desktop
