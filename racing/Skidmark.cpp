/*
 * Lays skid marks as strips of linked sections in a fixed ring and draws them as quads through one
 * dynamic mesh. A caller chains a strip by handing the index AddSkidMark returned back as the next
 * lastIndex, and passes -1 to begin a new strip. AddSkidMark fills a section and sets its quad at
 * once, while LateUpdate uploads the ring afterwards.
 */
#include "racing/Skidmark.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/DynamicMesh.h"
#include "platform/render/MeshRenderer.h"

using namespace kick;

void Skidmark::Start() { Allocate(); }

void Skidmark::Allocate() {
  skidmarks.assign(MAX_MARKS, MarkSection{});
  // Later calls, such as ClearSkidmarks, reset the existing ring, so the renderer set up by the
  // first call keeps the same mesh.
  if (ring_) {
    ring_->Reset();
  } else {
    ring_ = std::make_unique<QuadRingMesh>(MAX_MARKS);
    marksMesh = ring_->mesh();
    auto* look = GetComponent<MeshRenderer>();
    if (!look) look = gameObject().AddComponent<MeshRenderer>(PrimitiveType::Dynamic, skidmarksMaterial);
    look->shape = PrimitiveType::Dynamic;
    look->mesh = marksMesh;
    look->castShadows = false;
    look->receiveLight = false;
    look->overlay = true;  // a decal on the road
  }
  markIndex = 0;
}

int Skidmark::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
  if (skidmarks.empty()) Allocate();
  if (intensity > 1) intensity = 1;
  else if (intensity < 0) return -1;
  if (lastIndex > 0 && (pos - skidmarks[size_t(lastIndex)].Pos).SqrMagnitude() < MIN_SQR_DISTANCE) return lastIndex;
  MarkSection& curr = skidmarks[size_t(markIndex)];
  curr.Pos = pos + normal * GROUND_OFFSET;
  curr.Normal = normal;
  // The clamp above keeps this within a byte: 0.5 is stored as 127 and reaches the mesh as an
  // alpha of about 0.498.
  curr.Intensity = static_cast<unsigned char>(intensity * 255);
  curr.LastIndex = lastIndex;
  if (lastIndex != -1) {
    MarkSection& last = skidmarks[size_t(lastIndex)];
    Vector3 dir = curr.Pos - last.Pos;
    Vector3 cross = Vector3::Cross(dir, normal);
    // A step straight along the normal has no sideways direction; a zero side avoids normalizing a
    // vector of almost no length.
    Vector3 side = cross.Magnitude() < 0.00001f ? Vector3{} : cross.Normalized();
    curr.Posl = curr.Pos + side * (MARK_WIDTH * 0.5f);
    curr.Posr = curr.Pos - side * (MARK_WIDTH * 0.5f);
    curr.Tangent = {side.x, side.y, side.z, 1};
    if (last.LastIndex == -1) {
      last.Tangent = curr.Tangent;
      last.Posl = curr.Pos + side * (MARK_WIDTH * 0.5f);
      last.Posr = curr.Pos - side * (MARK_WIDTH * 0.5f);
    }
  }
  UpdateSkidmarksMesh(markIndex);
  int written = markIndex;
  markIndex = (markIndex + 1) % MAX_MARKS;
  return written;
}

void Skidmark::UpdateSkidmarksMesh(int i) {
  const MarkSection& curr = skidmarks[size_t(i)];
  // A strip's first section has no quad; an older one's stays until written over.
  if (curr.LastIndex == -1) return;
  const MarkSection& last = skidmarks[size_t(curr.LastIndex)];
  ring_->Set(i, {last.Posl, last.Posr, last.Normal, last.Tangent, Color{0, 0, 0, float(last.Intensity) / 255.0f}},
             {curr.Posl, curr.Posr, curr.Normal, curr.Tangent, Color{0, 0, 0, float(curr.Intensity) / 255.0f}});
}

void Skidmark::LateUpdate() {
  if (ring_) ring_->Upload();
}

void Skidmark::ClearSkidmarks() { Allocate(); }
