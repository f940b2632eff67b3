// DynamicMesh: a mesh the game builds and rewrites at run time (skid marks
// grow a strip of quads every few frames). Each change bumps version(), so the
// front end re-uploads only meshes that changed since it last drew them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/render/Bounds.h"

namespace kick {

class DynamicMesh {
 public:
  static std::shared_ptr<DynamicMesh> Create() { return std::make_shared<DynamicMesh>(); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void vertices(std::vector<Vector3> v);
  const std::vector<Vector3>& normals() const { return normals_; }
  void normals(std::vector<Vector3> n);
  const std::vector<Color>& colors() const { return colors_; }
  void colors(std::vector<Color> c);
  // Three vertex indices per triangle; indices out of range are dropped when drawn.
  const std::vector<int>& triangles() const { return triangles_; }
  void triangles(std::vector<int> t);

  void Clear();
  void RecalculateBounds();
  void RecalculateNormals();  // smooth normals from the triangles
  // Local-space box around the vertices, as of the last RecalculateBounds
  // (setting vertices recalculates it too).
  const Bounds& bounds() const { return bounds_; }
  // Skid marks rewrite the mesh often; a front end may keep a streaming buffer for it.
  void MarkDynamic() { dynamic_ = true; }
  // In-place editing: change the arrays through these (no copies, the
  // capacity is kept), then call Changed() once so the front end re-uploads.
  std::vector<Vector3>& EditVertices() { return vertices_; }
  std::vector<Vector3>& EditNormals() { return normals_; }
  std::vector<Color>& EditColors() { return colors_; }
  std::vector<int>& EditTriangles() { return triangles_; }
  void Changed() { ++version_; }
  // A fixed box, for meshes whose extent is known ahead (the skid-mark ring).
  void bounds(const Bounds& b) { bounds_ = b; }
  bool isDynamic() const { return dynamic_; }

  uint64_t version() const { return version_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
  uint64_t version_ = 1;
  bool dynamic_ = false;
};

}  // namespace kick
