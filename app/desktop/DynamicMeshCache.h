// DynamicMeshCache: the GPU copies of the game's dynamic meshes (skid marks,
// generated strips). A mesh is uploaded again only when its version moved;
// meshes nobody drew in a frame give their buffers back at the frame's end.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "app/desktop/GpuMesh.h"
#include "platform/render/DynamicMesh.h"

namespace kick::desktop {

class DynamicMeshCache {
 public:
  // Marks every mesh unused until drawn this frame.
  void BeginFrame();
  // The mesh's buffers, brought up to date; null when it has no triangles.
  GpuMesh* For(const DynamicMesh& mesh);
  // Frees the buffers of meshes not asked for since BeginFrame.
  void EndFrame();
  void Shutdown();

 private:
  struct Entry {
    GpuMesh gpu;
    uint64_t version = 0;  // the version uploaded
    bool used = false;
  };
  std::unordered_map<const DynamicMesh*, Entry> entries_;
};

}  // namespace kick::desktop
