// DynamicMeshCache: the GPU copies of the game's dynamic meshes (skid marks,
// generated strips). A mesh is uploaded again only when its version moved,
// and then only the spans it says it changed while its sizes stay the same;
// meshes nobody drew in a frame give their buffers back at the frame's end.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/desktop/GpuMesh.h"
#include "platform/render/DynamicMesh.h"

namespace kick::desktop {

// The lit shader's vertices for [first, first + count) of the mesh; missing
// normals point up and missing colours are white.
void LitVerticesOf(const DynamicMesh& mesh, int first, int count, std::vector<LitVertex>& out);
// The mesh's triangle indices for [first, first + count) of triangles(), one
// slot per entry so spans map one to one; a triangle naming a vertex out of
// range becomes a degenerate one that draws nothing.
void LitIndicesOf(const DynamicMesh& mesh, int first, int count, std::vector<uint32_t>& out);

class DynamicMeshCache {
 public:
  // Marks every mesh unused until drawn this frame.
  void BeginFrame();
  // The mesh's buffers, brought up to date; null when it has no triangles.
  GpuMesh* For(DynamicMesh& mesh);
  // Frees the buffers of meshes not asked for since BeginFrame.
  void EndFrame();
  void Shutdown();

  struct Stats {
    int fullUploads = 0, partialUploads = 0;
    int64_t bytes = 0;
  };
  // Since the last BeginFrame.
  const Stats& stats() const { return stats_; }

 private:
  struct Entry {
    GpuMesh gpu;
    uint64_t id = 0;       // the mesh these buffers hold
    uint64_t version = 0;  // the version uploaded
    bool used = false;
  };
  std::unordered_map<const DynamicMesh*, Entry> entries_;
  std::vector<LitVertex> vertices_;
  std::vector<uint32_t> indices_;
  Stats stats_;
};

}  // namespace kick::desktop
