#include "app/desktop/GpuMesh.h"

#include <cstddef>

namespace kick::desktop {

void UploadGpuMesh(GpuMesh& m, const std::vector<LitVertex>& v, const std::vector<uint32_t>& idx, bool dynamic) {
  if (!m.vao) {
    gl.GenVertexArrays(1, &m.vao);
    gl.GenBuffers(1, &m.vbo);
    gl.GenBuffers(1, &m.ibo);
    gl.BindVertexArray(m.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const GLsizei stride = sizeof(LitVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LitVertex, px)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LitVertex, nx)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LitVertex, r)));
  }
  gl.BindVertexArray(m.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(LitVertex)), v.data(),
                dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  gl.BindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(idx.size());
  m.vertexCapacity = v.size();
  m.indexCapacity = idx.size();
}

void DeleteGpuMesh(GpuMesh& m) {
  if (m.vao) gl.DeleteVertexArrays(1, &m.vao);
  if (m.vbo) gl.DeleteBuffers(1, &m.vbo);
  if (m.ibo) gl.DeleteBuffers(1, &m.ibo);
  m = {};
}

}  // namespace kick::desktop
