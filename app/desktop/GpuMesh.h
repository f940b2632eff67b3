// GpuMesh: one vertex array with its vertex and index buffers, in the lit
// shader's layout (position, normal, colour). The renderer's fixed shapes and
// the game's dynamic meshes both live in one of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/desktop/GlApi.h"

namespace kick::desktop {

struct LitVertex {
  float px, py, pz, nx, ny, nz, r, g, b, a;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  // What the buffers can hold without reallocating, in vertices and indices.
  std::size_t vertexCapacity = 0, indexCapacity = 0;
};

// Creates the buffers on first use and replaces their whole contents.
void UploadGpuMesh(GpuMesh& mesh, const std::vector<LitVertex>& vertices, const std::vector<uint32_t>& indices, bool dynamic);
void DeleteGpuMesh(GpuMesh& mesh);

}  // namespace kick::desktop
