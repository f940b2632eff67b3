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
  std::size_t vertexCount = 0;
  // What the buffers can hold without reallocating, in vertices and indices.
  std::size_t vertexCapacity = 0, indexCapacity = 0;
  // Every vertex white: drawn without reading the colours at all.
  bool plainColour = false;
};

// Creates the buffers on first use and replaces their whole contents; a
// dynamic mesh keeps its buffers while the new contents fit.
void UploadGpuMesh(GpuMesh& mesh, const std::vector<LitVertex>& vertices, const std::vector<uint32_t>& indices, bool dynamic);
// Rewrites part of the buffers in place (the ranges must lie within the mesh).
void UpdateGpuVertices(GpuMesh& mesh, std::size_t first, const LitVertex* vertices, std::size_t count);
void UpdateGpuIndices(GpuMesh& mesh, std::size_t first, const uint32_t* indices, std::size_t count);
void DeleteGpuMesh(GpuMesh& mesh);

}  // namespace kick::desktop
