/*
 * Creates, fills, patches and frees the GL objects behind a GpuMesh. UploadGpuMesh comes first,
 * since it makes the objects and sets the counts; the two Update functions then overwrite ranges
 * without changing any size and do nothing on a mesh that has no buffers. The calls go through the
 * global gl table and leave no vertex array bound.
 */
#include "app/desktop/GpuMesh.h"

#include <cstddef>

namespace kick::desktop {

void UploadGpuMesh(GpuMesh& m, const std::vector<LitVertex>& v, const std::vector<uint32_t>& idx, bool dynamic) {
  // A zero vao marks a mesh without buffers. The attribute layout is stored in the vertex array,
  // so it is set up only once.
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
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  const auto vertexBytes = static_cast<GLsizeiptr>(v.size() * sizeof(LitVertex));
  const auto indexBytes = static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t));
  // With room for 300 vertices, 200 are written in place, while 301 reallocate to exactly 301.
  // Empty contents also take the other branch, which drops the capacity to zero.
  if (dynamic && v.size() <= m.vertexCapacity && !v.empty()) {
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, v.data());
  } else {
    gl.BufferData(GL_ARRAY_BUFFER, vertexBytes, v.data(), dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    m.vertexCapacity = v.size();
  }
  if (dynamic && idx.size() <= m.indexCapacity && !idx.empty()) {
    gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, idx.data());
  } else {
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, idx.data(), dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    m.indexCapacity = idx.size();
  }
  // Unbound so that a later element buffer binding cannot replace the one this vertex array
  // remembers.
  gl.BindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(idx.size());
  m.vertexCount = v.size();
}

void UpdateGpuVertices(GpuMesh& m, std::size_t first, const LitVertex* v, std::size_t count) {
  if (!m.vbo || count == 0) return;
  // The array buffer binding is not part of the vertex array, so the buffer alone is enough here.
  gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(LitVertex)), static_cast<GLsizeiptr>(count * sizeof(LitVertex)), v);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void UpdateGpuIndices(GpuMesh& m, std::size_t first, const uint32_t* idx, std::size_t count) {
  if (!m.ibo || count == 0) return;
  // The element buffer binding belongs to the vertex array.
  gl.BindVertexArray(m.vao);
  gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(uint32_t)), static_cast<GLsizeiptr>(count * sizeof(uint32_t)), idx);
  gl.BindVertexArray(0);
}

void DeleteGpuMesh(GpuMesh& m) {
  if (m.vao) gl.DeleteVertexArrays(1, &m.vao);
  if (m.vbo) gl.DeleteBuffers(1, &m.vbo);
  if (m.ibo) gl.DeleteBuffers(1, &m.ibo);
  // Zeroed names make a second delete harmless and let UploadGpuMesh build the mesh anew.
  m = {};
}

}  // namespace kick::desktop
