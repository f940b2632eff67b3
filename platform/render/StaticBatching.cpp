/*
 * Copies the geometry of qualifying renderers into shared meshes and keeps a snapshot of each
 * renderer as it was copied. Combine collects the renderers, groups them by region and look,
 * appends each to its group's batch and registers the groups of two or more. DrawnByBatch later
 * compares a renderer with its snapshot through Holds, so a moved or recoloured renderer has
 * nothing to report. Batches returns the shared list and prunes it on the way, and the generation
 * counter moves with every batch added or removed.
 */
#include "platform/render/StaticBatching.h"

#include "platform/Engine.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"

namespace kick {

namespace {

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameVector(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// Floats are compared exactly because the snapshot came from the same getters, so an untouched
// renderer matches and the slightest change releases it. A Dynamic member was merged with a
// non-null mesh, so if the mesh has since been cleared the pointer test fails before version() is
// reached.
bool StaticBatch::Holds(const Member& m) const {
  const MeshRenderer* r = m.renderer.get();
  if (!r || !r->ShouldDraw() || r->staticBatch().get() != this) return false;
  const GameObject& g = r->gameObject();
  const Transform& t = r->transform();
  const Quaternion q = t.rotation();
  return SameColor(r->color, m.color) && g.layer() == m.layer && r->receiveLight == receiveLight && r->gloss == gloss &&
         r->castShadows == castShadows && r->cullDistance() == cullDistance && r->shape == m.shape &&
         (r->shape != PrimitiveType::Dynamic || (r->mesh.get() == m.mesh && r->mesh->version() == m.meshVersion)) &&
         SameVector(t.position(), m.position) && SameVector(t.lossyScale(), m.scale) && q.x == m.rotation.x &&
         q.y == m.rotation.y && q.z == m.rotation.z && q.w == m.rotation.w;
}

namespace StaticBatching {

namespace {

std::vector<std::shared_ptr<StaticBatch>>& All() {
  static std::vector<std::shared_ptr<StaticBatch>> all;
  return all;
}

// Starts at 1, leaving 0 for a StaticBatch that Combine did not number. Groups dropped for having
// one member use up ids too, so gaps are normal.
uint64_t nextId = 1;
uint64_t generation = 0;

bool Qualifies(const MeshRenderer& r) {
  if (!r.ShouldDraw() || r.transparent() || r.color.a <= 0 || r.overlay || r.surface != Surface::Plain) return false;
  if (r.inDetailGroup() || r.staticBatch()) return false;
  if (r.shape == PrimitiveType::Dynamic && (!r.mesh || r.mesh->triangles().empty())) return false;
  // Looks at the renderer's own object only. If a behaviour on a parent moves it, its world
  // position changes and Holds lets it go.
  for (const auto& c : r.gameObject().Components())
    if (dynamic_cast<const Behaviour*>(c.get())) return false;
  return true;
}

void Collect(Transform& t, std::vector<MeshRenderer*>& out) {
  for (const auto& c : t.gameObject().Components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && Qualifies(*r)) out.push_back(r);
  for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), out);
}

// The unit primitives, built once and shared by every merge.
const DynamicMesh& Shape(const MeshRenderer& r) {
  // Indexed by the enum's value: a primitive numbered 6 or higher needs a larger array.
  static std::shared_ptr<DynamicMesh> primitives[6];
  if (r.shape == PrimitiveType::Dynamic) return *r.mesh;
  auto& p = primitives[static_cast<int>(r.shape)];
  if (!p) p = MeshShapes::Primitive(r.shape);
  return *p;
}

void Append(StaticBatch& batch, MeshRenderer& r) {
  DynamicMesh& into = *batch.mesh;
  const DynamicMesh& part = Shape(r);
  const Transform& t = r.transform();
  const Quaternion q = t.rotation();
  const Vector3 s = t.lossyScale();
  const Matrix4x4 model = Matrix4x4::TRS(t.position(), q, s);
  // Normals turn by the rotation over the scale, as the front end turns them.
  auto inv = [](float x) { return x == 0 ? 0.0f : 1.0f / x; };
  // With scale (2, 1, 1) the factors are (0.5, 1, 1), so a normal along (1, 1, 0) becomes (0.5, 1,
  // 0) before the rotation. A zero scale gives a factor of 0 instead of a division by zero.
  const Matrix4x4 normal = Matrix4x4::TRS({}, q, {inv(s.x), inv(s.y), inv(s.z)});
  auto& v = into.EditVertices();
  auto& n = into.EditNormals();
  auto& c = into.EditColors();
  auto& tri = into.EditTriangles();
  // Must be read before the vertices are added: after 24 earlier vertices, the part's index 3
  // becomes 27.
  const int base = static_cast<int>(v.size());
  const int count = static_cast<int>(part.vertices().size());
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<size_t>(i);
    v.push_back(model.MultiplyPoint3x4(part.vertices()[k]));
    // Missing normals and colours get fallbacks so that the three arrays stay equally long.
    n.push_back(normal.MultiplyVector(k < part.normals().size() ? part.normals()[k] : Vector3::Up()));
    c.push_back(k < part.colors().size() ? r.color * part.colors()[k] : r.color);
  }
  StaticBatch::Member m;
  m.renderer = &r;
  m.firstIndex = static_cast<uint32_t>(tri.size());
  for (int i : part.triangles())
    if (i >= 0 && i < count) tri.push_back(base + i);
  // Triangles of out-of-range indices are dropped when drawn; keep whole triangles only.
  m.indexCount = static_cast<uint32_t>(tri.size()) - m.firstIndex;
  m.indexCount -= m.indexCount % 3;
  tri.resize(m.firstIndex + m.indexCount);
  // A new property that changes how a renderer looks must be recorded here and compared in Holds,
  // or, if it is shared by the batch, also join the Key in Combine.
  m.color = r.color;
  m.layer = r.gameObject().layer();
  m.shape = r.shape;
  if (r.shape == PrimitiveType::Dynamic) {
    m.mesh = r.mesh.get();
    m.meshVersion = r.mesh->version();
  }
  m.position = t.position();
  m.rotation = q;
  m.scale = s;
  const Bounds b = r.bounds();
  if (batch.members.empty())
    batch.bounds = b;
  else
    batch.bounds.Encapsulate(b);
  batch.members.push_back(m);
}

// Drops the batches whose root is gone, in every run: a front end that
// draws asks for the batches each frame, but a headless run never does, and
// each track's merged meshes would stay for the rest of the run.
class BatchRelease : public EngineSystem {
 public:
  void BeforeFrame() override {
    if (!All().empty()) Batches();
  }
  void OnSceneObjectsCleared() override { Batches(); }
};

}  // namespace

int Combine(GameObject& root) {
  Batches();
  Engine::Get().GetOrAddSystem<BatchRelease>();
  std::vector<MeshRenderer*> found;
  Collect(root.transform(), found);
  using Key = std::tuple<int, int, int, bool, float, bool, bool, float>;
  std::map<Key, std::shared_ptr<StaticBatch>> groups;
  for (MeshRenderer* r : found) {
    const Bounds b = r->bounds();
    // floor, not a plain cast, keeps regions equal across zero: x = -10 falls in region -1 and x =
    // 10 in region 0, where truncation would put both in 0. The centre alone decides, so a batch's
    // bounds can reach past its region.
    const int rx = static_cast<int>(std::floor(b.center.x / kRegionSize));
    const int rz = static_cast<int>(std::floor(b.center.z / kRegionSize));
    const bool twoSided = r->shape == PrimitiveType::Dynamic;
    Key key{rx, rz, r->gameObject().layer(), r->receiveLight, r->gloss, r->castShadows, twoSided, r->cullDistance()};
    auto& batch = groups[key];
    if (!batch) {
      batch = std::make_shared<StaticBatch>();
      batch->mesh = DynamicMesh::Create();
      batch->root = &root;
      batch->layer = r->gameObject().layer();
      batch->receiveLight = r->receiveLight;
      batch->gloss = r->gloss;
      batch->castShadows = r->castShadows;
      batch->twoSided = twoSided;
      batch->cullDistance = r->cullDistance();
      batch->id = nextId++;
    }
    Append(*batch, *r);
  }
  int made = 0;
  for (auto& [key, batch] : groups) {
    // A lone shape gains nothing from a copy of itself.
    if (batch->members.size() < 2) continue;
    batch->mesh->bounds(batch->bounds);
    // Linking waits until the group is known to be kept, so a lone renderer stays unmarked and a
    // later Combine can still merge it.
    for (size_t i = 0; i < batch->members.size(); ++i)
      batch->members[i].renderer->staticBatch(batch, static_cast<uint32_t>(i));
    All().push_back(batch);
    ++made;
    ++generation;
  }
  return made;
}

// Removal moves the last batch into the gap, so order is not kept and i stays put to test the
// batch moved in. The result is the live list: calling Combine or Batches while iterating over it
// can change it.
const std::vector<std::shared_ptr<StaticBatch>>& Batches() {
  auto& all = All();
  for (size_t i = 0; i < all.size();) {
    if (!all[i]->root) {
      all[i] = all.back();
      all.pop_back();
      ++generation;
    } else {
      ++i;
    }
  }
  return all;
}

uint64_t Generation() { return generation; }

// The root is tested here as well because it can go before the next pruning; its renderers then
// draw on their own.
bool DrawnByBatch(const MeshRenderer& r) {
  std::shared_ptr<StaticBatch> batch = r.staticBatch();
  if (!batch || !batch->root || r.staticBatchMember() >= batch->members.size()) return false;
  return batch->Holds(batch->members[r.staticBatchMember()]);
}

}  // namespace StaticBatching
}  // namespace kick
