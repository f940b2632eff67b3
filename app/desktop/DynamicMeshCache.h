// DynamicMeshCache: the GPU copies of the game's dynamic meshes (skid marks,
// generated strips). A mesh is uploaded again only when its version moved,
// and then only the spans it says it changed while its sizes stay the same.
// Known meshes are brought up to date when the frame begins, before anything
// is drawn: rewriting a buffer the frame's draws already use would make a
// software rasteriser finish them first. Meshes that went away, or that
// nobody drew for a while, give their buffers back.
#pragma once

#include <cstdint>
#include <memory>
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
  // Uploads what changed in the meshes drawn before, and drops the buffers
  // of meshes that are gone.
  void BeginFrame();
  // The mesh's buffers, brought up to date; null when it has no triangles.
  GpuMesh* For(const std::shared_ptr<DynamicMesh>& mesh);
  // Frees the buffers of meshes not drawn for a while.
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
    std::weak_ptr<DynamicMesh> mesh;
    uint64_t id = 0;       // the mesh these buffers hold
    uint64_t version = 0;  // the version uploaded
    int idleFrames = 0;    // frames since it was last drawn
  };
  void Bring(Entry& entry, DynamicMesh& mesh);
  std::unordered_map<const DynamicMesh*, Entry> entries_;
  std::vector<LitVertex> vertices_;
  std::vector<uint32_t> indices_;
  Stats stats_;
};

}  // namespace kick::desktop
