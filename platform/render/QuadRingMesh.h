// QuadRingMesh: one dynamic mesh of a fixed number of quad slots, each quad
// joining two cross sections of a strip (tyre marks). The owner lays strips
// through the slots in ring order, so the oldest quads are written over and
// the mesh never grows. A slot is rewritten in place in the mesh's own arrays;
// Upload tells the front end only the slots written since the last one,
// unless most of the ring changed, then the whole mesh.
#pragma once

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector.h"

namespace kick {

class DynamicMesh;

// One end of a quad: its two edge points, its normal and tangent, its colour.
struct QuadSection {
  Vector3 left, right;
  Vector3 normal;
  Vector4 tangent;
  Color color;
};

class QuadRingMesh {
 public:
  explicit QuadRingMesh(int slots);

  int slots() const { return slots_; }
  const std::shared_ptr<DynamicMesh>& mesh() const { return mesh_; }
  // Four per slot, kept beside the mesh (which has no arrays for them).
  const std::vector<Vector4>& tangents() const { return tangents_; }
  const std::vector<Vector2>& uvs() const { return uvs_; }

  // The quad of `slot` from one section to the next.
  void Set(int slot, const QuadSection& from, const QuadSection& to);
  // No quad in `slot` (whatever an older strip left there).
  void Clear(int slot);
  // Every slot empty again, the whole mesh sent at the next upload.
  void Reset();
  // Tells the mesh what was written since the last call; false when nothing was.
  bool Upload();

 private:
  void Written(int slot);

  int slots_;
  std::shared_ptr<DynamicMesh> mesh_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uvs_;
  std::vector<int> dirty_;  // slots written since the last upload, in order
  bool whole_ = true;       // the whole mesh goes at the next upload
  bool written_ = true;
};

}  // namespace kick
