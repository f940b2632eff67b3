#include "bike/SkidmarkController.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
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
  if (marksMesh_) return;
  skidmarks.assign(MAX_SKID_MARKS, SkidMarkSection{});
  marksMesh_ = DynamicMesh::Create();
  marksMesh_->MarkDynamic();
  marksMesh_->EditVertices().assign(MAX_SKID_MARKS * 4, Vector3::Zero());
  marksMesh_->EditNormals().assign(MAX_SKID_MARKS * 4, Vector3::Up());
  marksMesh_->EditColors().assign(MAX_SKID_MARKS * 4, Color{0, 0, 0, 0});
  marksMesh_->EditTriangles().assign(MAX_SKID_MARKS * 6, 0);
  marksMesh_->Changed();
  tangents.assign(MAX_SKID_MARKS * 4, Vector4::Zero());
  uvs.assign(MAX_SKID_MARKS * 4, Vector2::Zero());
  auto* r = gameObject().GetComponent<MeshRenderer>();
  if (!r) r = gameObject().AddComponent<MeshRenderer>();
  r->shape = PrimitiveType::Dynamic;
  r->mesh = marksMesh_;
  r->receiveLight = false;
  r->overlay = true;  // a decal: wins against the road it lies on at any resolution
  r->color = SkidmarkMaterial;
  renderer_ = Handle<MeshRenderer>(r);
}

void SkidmarkController::LateUpdate() {
  if (!meshUpdated) return;
  meshUpdated = false;
  // The arrays are the mesh's own: only tell the front end they changed.
  if (!haveSetBounds) {
    marksMesh_->bounds(Bounds(Vector3::Zero(), Vector3{10000, 10000, 10000}));
    haveSetBounds = true;
  }
  // Only the quads written since the last frame; a burst that rewrote most of
  // the ring goes up whole.
  if (dirty_.size() * 2 >= size_t(MAX_SKID_MARKS)) {
    marksMesh_->Changed();
  } else {
    for (int i : dirty_) {
      marksMesh_->ChangedVertices(i * 4, 4);
      marksMesh_->ChangedTriangles(i * 6, 6);
    }
  }
  dirty_.clear();
  if (auto* r = renderer_.get()) r->mesh = marksMesh_;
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
  markIndex = (markIndex + 1) % MAX_SKID_MARKS;
  ++written_;
  return written;
}

void SkidmarkController::UpdateSkidmarksMesh(int i) {
  const SkidMarkSection& cur = skidmarks[size_t(i)];
  auto& v = marksMesh_->EditVertices();
  auto& n = marksMesh_->EditNormals();
  auto& c = marksMesh_->EditColors();
  auto& t = marksMesh_->EditTriangles();
  size_t vi = size_t(i) * 4, ti = size_t(i) * 6;
  if (cur.LastIndex == -1) {
    // A chain start has no quad: clear whatever an older section left here.
    for (size_t k = 0; k < 4; ++k) c[vi + k] = Color{0, 0, 0, 0};
    for (size_t k = 0; k < 6; ++k) t[ti + k] = 0;
    meshUpdated = true;
    if (dirty_.size() < size_t(MAX_SKID_MARKS)) dirty_.push_back(i);
    return;
  }
  const SkidMarkSection& prev = skidmarks[size_t(cur.LastIndex)];
  v[vi] = prev.Posl;
  v[vi + 1] = prev.Posr;
  v[vi + 2] = cur.Posl;
  v[vi + 3] = cur.Posr;
  n[vi] = prev.Normal;
  n[vi + 1] = prev.Normal;
  n[vi + 2] = cur.Normal;
  n[vi + 3] = cur.Normal;
  tangents[vi] = prev.Tangent;
  tangents[vi + 1] = prev.Tangent;
  tangents[vi + 2] = cur.Tangent;
  tangents[vi + 3] = cur.Tangent;
  c[vi] = prev.Colour.ToColor();
  c[vi + 1] = prev.Colour.ToColor();
  c[vi + 2] = cur.Colour.ToColor();
  c[vi + 3] = cur.Colour.ToColor();
  uvs[vi] = {0, 0};
  uvs[vi + 1] = {1, 0};
  uvs[vi + 2] = {0, 1};
  uvs[vi + 3] = {1, 1};
  int b = int(vi);
  t[ti] = b;
  t[ti + 1] = b + 2;
  t[ti + 2] = b + 1;
  t[ti + 3] = b + 2;
  t[ti + 4] = b + 3;
  t[ti + 5] = b + 1;
  meshUpdated = true;
  if (dirty_.size() < size_t(MAX_SKID_MARKS)) dirty_.push_back(i);
}

const kick::PropertyTable* SkidmarkController::Properties() const {
  using F = kick::Fields<SkidmarkController>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<SkidmarkController>({
      F::Field("markIndex", &SkidmarkController::markIndex),
      F::Field("written", &SkidmarkController::written_),
      F::Show("quads",
              [](const SkidmarkController& c) {
                int quads = 0;
                for (auto& s : c.skidmarks)
                  if (s.LastIndex != -1) ++quads;
                return quads;
              }),
      F::Field("width", &SkidmarkController::SkidmarkWidth).Fixed(2),
  });
  return &table;
}
