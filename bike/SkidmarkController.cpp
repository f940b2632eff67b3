/*
 * Lays tyre marks as chains of sections in a ring, each linked section drawing one quad back to
 * the section before it. A caller keeps the index AddSkidMark returns and passes it in next time;
 * that index is what joins a chain, and -1 starts a new one. Sections change in AddSkidMark, their
 * quads follow at once through UpdateSkidmarksMesh, and LateUpdate uploads the ring once per
 * frame.
 */
#include "bike/SkidmarkController.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/MeshRenderer.h"

using namespace kick;

// The mesh is built in world coordinates, so the controller sits at the origin.
void SkidmarkController::Awake() {
  transform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  Prepare();
}

void SkidmarkController::Start() { Prepare(); }

void SkidmarkController::Prepare() {
  // Awake, Start and AddSkidMark all call this; the guard lets the first call build and keeps
  // later ones from wiping existing marks.
  if (ring_) return;
  skidmarks.assign(MAX_SKID_MARKS, SkidMarkSection{});
  ring_ = std::make_unique<QuadRingMesh>(MAX_SKID_MARKS);
  auto* r = gameObject().GetComponent<MeshRenderer>();
  if (!r) r = gameObject().AddComponent<MeshRenderer>();
  r->shape = PrimitiveType::Dynamic;
  r->mesh = ring_->mesh();
  r->receiveLight = false;
  r->overlay = true;  // a decal: wins against the road it lies on at any resolution
  r->color = SkidmarkMaterial;
  renderer_ = Handle<MeshRenderer>(r);
}

void SkidmarkController::LateUpdate() {
  if (!ring_ || !ring_->Upload()) return;
  if (auto* r = renderer_.get()) r->mesh = ring_->mesh();
}

int SkidmarkController::AddSkidMark(Vector3 pos, Vector3 normal, float opacity, int lastIndex) {
  if (opacity > 1) opacity = 1;
  if (opacity < 0) return -1;
  Color32 c = black_rgba;
  c.a = static_cast<uint8_t>(opacity * 255);  // truncates: a faint slip makes no mark
  black_rgba = c;
  return AddSkidMark(pos, normal, c, lastIndex);
}

int SkidmarkController::AddSkidMark(Vector3 pos, Vector3 normal, Color32 colour, int lastIndex) {
  if (colour.a == 0) return -1;
  Prepare();
  pos += normal * 0.02f;  // just above the ground
  Vector3 d;
  int link = lastIndex;
  if (lastIndex >= 0 && lastIndex < MAX_SKID_MARKS) {
    d = pos - skidmarks[size_t(lastIndex)].Pos;
    float sqr = d.SqrMagnitude();
    // Distances are squared: under 0.25 m the old index comes back and nothing is written, so
    // short steps add up until they make a section. Beyond about 0.79 m the chain breaks; a step
    // of 0.5 m (0.25 squared) links.
    if (sqr < 0.0625f) return lastIndex;
    if (sqr > 0.625f) link = -1;  // too far: start a new chain rather than bridge the gap
  } else {
    link = -1;
  }

  SkidMarkSection& s = skidmarks[size_t(markIndex)];
  s.Pos = pos;
  s.Normal = normal;
  s.Colour = colour;
  s.LastIndex = link;
  if (link != -1) {
    // Perpendicular to both travel and ground normal, so the edges lie half a width, 0.25 m by
    // default, either side of the contact point.
    Vector3 side = Vector3::Cross(d, normal).Normalized();
    s.Posl = pos + side * SkidmarkWidth * 0.5f;
    s.Posr = pos - side * SkidmarkWidth * 0.5f;
    s.Tangent = Vector4{side.x, side.y, side.z, 1};
    SkidMarkSection& prev = skidmarks[size_t(link)];
    if (prev.LastIndex == -1) {
      prev.Tangent = s.Tangent;
      prev.Posl = pos + side * SkidmarkWidth * 0.5f;
      prev.Posr = pos - side * SkidmarkWidth * 0.5f;
    }
  }
  UpdateSkidmarksMesh(markIndex);
  int written = markIndex;
  // After 2047 comes 0, the oldest section.
  markIndex = (markIndex + 1) % MAX_SKID_MARKS;
  ++written_;
  return written;
}

void SkidmarkController::UpdateSkidmarksMesh(int i) {
  const SkidMarkSection& cur = skidmarks[size_t(i)];
  // A chain start has no quad: clear whatever an older section left here.
  if (cur.LastIndex == -1) return ring_->Clear(i);
  const SkidMarkSection& prev = skidmarks[size_t(cur.LastIndex)];
  ring_->Set(i, {prev.Posl, prev.Posr, prev.Normal, prev.Tangent, prev.Colour.ToColor()},
             {cur.Posl, cur.Posr, cur.Normal, cur.Tangent, cur.Colour.ToColor()});
}

std::string SkidmarkController::Describe() const {
  int quads = 0;
  // Unused sections and chain starts both hold -1, so neither counts.
  for (auto& s : skidmarks)
    if (s.LastIndex != -1) ++quads;
  return "markIndex=" + std::to_string(markIndex) + " written=" + std::to_string(written_) +
         " quads=" + std::to_string(quads) + " width=" + FormatFixed(SkidmarkWidth, 2);
}
