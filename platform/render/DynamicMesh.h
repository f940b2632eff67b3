// DynamicMesh: a mesh the game builds and rewrites at run time (skid marks
// grow a strip of quads every few frames). Each change bumps version(), so the
// front end re-uploads only meshes that changed since it last drew them; an
// edit that names the elements it touched lets it upload just those.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/render/Bounds.h"

namespace kick {

// A run of changed elements: [first, first + count).
struct MeshSpan {
  int first = 0, count = 0;
  bool operator==(const MeshSpan&) const = default;
};

// The edits since the front end last asked: everything, or a few spans.
struct MeshChanges {
  bool all = false;
  std::vector<MeshSpan> vertices;   // vertex indices (positions, normals and colours alike)
  std::vector<MeshSpan> triangles;  // positions in triangles()
};

// Adds a span to a sorted list, joining it with spans it touches; past
// maxSpans the two closest spans merge (a few larger uploads beat many small ones).
void AddMeshSpan(std::vector<MeshSpan>& spans, MeshSpan span, size_t maxSpans);

class DynamicMesh {
 public:
  DynamicMesh();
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
  // capacity is kept), then call Changed() once so the front end re-uploads
  // the whole mesh, or ChangedVertices/ChangedTriangles for just the parts
  // written (the arrays keep their sizes).
  std::vector<Vector3>& EditVertices() { return vertices_; }
  std::vector<Vector3>& EditNormals() { return normals_; }
  std::vector<Color>& EditColors() { return colors_; }
  std::vector<int>& EditTriangles() { return triangles_; }
  void Changed();
  void ChangedVertices(int first, int count);
  void ChangedTriangles(int first, int count);
  // The edits since the last call, for the front end's upload; resets them.
  MeshChanges TakeChanges();
  // Some vertex colour lets the background through: the mesh blends.
  bool translucent() const;
  // Unique among all meshes made in this run (addresses get reused).
  uint64_t id() const { return id_; }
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
  uint64_t id_;
  MeshChanges changes_{true, {}, {}};
  mutable uint64_t translucentVersion_ = 0;
  mutable bool translucent_ = false;
  bool dynamic_ = false;
};

}  // namespace kick
