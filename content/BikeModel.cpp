#include "content/BikeModel.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "bike/RivoBikeController.h"
#include "content/WheelLook.h"
#include "platform/ContentFolder.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshShapes.h"

using namespace kick;

namespace {

// Must match the files on disk: index 0 to 7 maps to bike_1.json to bike_8.json, so a new model
// needs both its file and a higher count here.
constexpr int kShippedModels = 8;

// The containers a dressed bike's parts hang in, one per mount.
constexpr const char* kBodyLook = "BodyLook";
constexpr const char* kBarsLook = "BarsLook";
constexpr const char* kFrontWheelLook = "FrontWheelLook";
constexpr const char* kRearWheelLook = "RearWheelLook";

// Typed reads that report the first problem. It holds references, so the file name and the error
// string must outlive it. Fail returns false, which lets a check report and leave in one
// statement; an output may already be partly written by then.
struct Reader {
  const std::string& file;
  std::string& error;
  bool Fail(const std::string& field, const std::string& what) {
    error = file + ": " + field + ": " + what;
    return false;
  }
  bool Number(const Json& j, const std::string& field, float& out) {
    if (!j.IsNumber()) return Fail(field, "expected a number");
    out = j.AsFloat();
    // Checked after the conversion, so that a number which turns infinite as a float never reaches
    // a transform.
    if (!std::isfinite(out)) return Fail(field, "expected a finite number");
    return true;
  }
  bool Vec3(const Json& j, const std::string& field, Vector3& out) {
    if (!j.IsArray() || j.size() != 3) return Fail(field, "expected [x, y, z]");
    for (int i = 0; i < 3; ++i)
      if (!Number(j[static_cast<size_t>(i)], field + "[" + std::to_string(i) + "]", out[i])) return false;
    return true;
  }
  bool ColorValue(const Json& j, const std::string& field, Color& out) {
    if (!j.IsArray() || (j.size() != 3 && j.size() != 4)) return Fail(field, "expected [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so a three-number colour is opaque.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!Number(j[i], field + "[" + std::to_string(i) + "]", c[i])) return false;
      if (c[i] < 0 || c[i] > 1) return Fail(field + "[" + std::to_string(i) + "]", "expected 0..1");
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
};

// Matching is exact and case-sensitive: "frontwheel" is refused, and out keeps its old value.
bool ParseMount(const std::string& s, BikePartMount& out) {
  static const std::pair<const char*, BikePartMount> names[] = {{"body", BikePartMount::Body},
                                                                {"bars", BikePartMount::Bars},
                                                                {"frontWheel", BikePartMount::FrontWheel},
                                                                {"rearWheel", BikePartMount::RearWheel}};
  for (auto& [n, m] : names)
    if (s == n) return out = m, true;
  return false;
}

bool ParseShape(const std::string& s, BikePartShape& out) {
  static const std::pair<const char*, BikePartShape> names[] = {
      {"box", BikePartShape::Box},   {"sphere", BikePartShape::Sphere}, {"capsule", BikePartShape::Capsule},
      {"cylinder", BikePartShape::Cylinder}, {"rod", BikePartShape::Rod}, {"torus", BikePartShape::Torus}};
  for (auto& [n, m] : names)
    if (s == n) return out = m, true;
  return false;
}

// Fills p from one object. Absent optional fields leave p as it came, so it must arrive with its
// defaults; on failure it may be half filled and the caller drops it. The at argument is the path
// used in errors, such as parts[3], giving messages about parts[3].shape.
bool ParsePart(Reader& rd, const Json& j, const std::string& at, const std::map<std::string, Color>& palette,
               BikeModelPart& p) {
  if (!j.IsObject()) return rd.Fail(at, "expected an object");
  // Unknown fields are errors because a misspelt optional one, such as "glos", would otherwise
  // quietly leave the default in place.
  for (const auto& [field, value] : j.Members()) {
    static const char* known[] = {"name", "mount", "shape", "position", "rotation", "scale", "from", "to",
                                  "radius", "tube", "color", "gloss"};
    bool ok = false;
    for (const char* k : known) ok = ok || field == k;
    if (!ok) return rd.Fail(at + "." + field, "unknown field");
  }
  const Json* name = FindMember(j, "name");
  if (!name || !name->IsString() || name->AsString().empty()) return rd.Fail(at + ".name", "expected a name");
  p.name = name->AsString();
  if (const Json* m = FindMember(j, "mount")) {
    if (!m->IsString() || !ParseMount(m->AsString(), p.mount))
      return rd.Fail(at + ".mount", "expected body, bars, frontWheel or rearWheel");
  }
  const Json* shape = FindMember(j, "shape");
  if (!shape || !shape->IsString() || !ParseShape(shape->AsString(), p.shape))
    return rd.Fail(at + ".shape", "expected box, sphere, capsule, cylinder, rod or torus");
  if (const Json* v = FindMember(j, "position"); v && !rd.Vec3(*v, at + ".position", p.position)) return false;
  if (const Json* v = FindMember(j, "rotation"); v && !rd.Vec3(*v, at + ".rotation", p.rotation)) return false;
  if (const Json* v = FindMember(j, "scale"); v && !rd.Vec3(*v, at + ".scale", p.scale)) return false;
  // The ends are required for a rod and ignored on other shapes. A rod's position, rotation and
  // scale are still validated above, but Placement works from its ends alone.
  if (p.shape == BikePartShape::Rod) {
    const Json* from = FindMember(j, "from");
    const Json* to = FindMember(j, "to");
    if (!from) return rd.Fail(at + ".from", "a rod needs from and to");
    if (!to) return rd.Fail(at + ".to", "a rod needs from and to");
    if (!rd.Vec3(*from, at + ".from", p.from) || !rd.Vec3(*to, at + ".to", p.to)) return false;
    // Ends closer than 0.1 mm give no dependable direction for Placement to turn the rod along.
    if ((p.to - p.from).Magnitude() < 1e-4f) return rd.Fail(at + ".to", "a rod needs two different ends");
  }
  if (p.shape == BikePartShape::Rod || p.shape == BikePartShape::Torus) {
    const Json* r = FindMember(j, "radius");
    if (!r) return rd.Fail(at + ".radius", "required for a " + shape->AsString());
    if (!rd.Number(*r, at + ".radius", p.radius)) return false;
    if (p.radius <= 0) return rd.Fail(at + ".radius", "expected more than 0");
  }
  if (p.shape == BikePartShape::Torus) {
    const Json* t = FindMember(j, "tube");
    if (!t) return rd.Fail(at + ".tube", "required for a torus");
    if (!rd.Number(*t, at + ".tube", p.tube)) return false;
    if (p.tube <= 0 || p.tube > p.radius) return rd.Fail(at + ".tube", "expected more than 0 and at most the radius");
  }
  const Json* color = FindMember(j, "color");
  if (!color) return rd.Fail(at + ".color", "required");
  // A string names an entry of the model's colors, an array gives the colour directly. Colour has
  // no fallback here, unlike mount or gloss.
  if (color->IsString()) {
    auto it = palette.find(color->AsString());
    if (it == palette.end()) return rd.Fail(at + ".color", "no colour \"" + color->AsString() + "\" in colors");
    p.color = it->second;
  } else if (!rd.ColorValue(*color, at + ".color", p.color)) {
    return false;
  }
  if (const Json* g = FindMember(j, "gloss")) {
    if (!rd.Number(*g, at + ".gloss", p.gloss)) return false;
    if (p.gloss < 0 || p.gloss > 1) return rd.Fail(at + ".gloss", "expected 0..1");
  }
  return true;
}

// The look a bike wears when its model cannot be read: plain, but whole.
BikeModel StandIn() {
  BikeModel m;
  m.name = "Stand-in";
  const Color body{0.5f, 0.5f, 0.5f, 1}, tyre{0.08f, 0.08f, 0.08f, 1};
  BikeModelPart box;
  box.name = "Body";
  box.position = {0, 0.45f, 0};
  box.scale = {0.35f, 0.45f, 1.2f};
  box.color = body;
  m.parts.push_back(box);
  // The tyres keep position zero, since wheel parts are placed about their wheel's centre. Nothing
  // is mounted on the bars, so that container stays empty.
  for (BikePartMount w : {BikePartMount::FrontWheel, BikePartMount::RearWheel}) {
    BikeModelPart t;
    t.name = "Tyre";
    t.mount = w;
    t.shape = BikePartShape::Torus;
    t.radius = 0.4f;
    t.tube = 0.1f;
    t.color = tyre;
    m.parts.push_back(t);
  }
  return m;
}

// The returned mesh is shared by every caller asking for the same size and must not be changed;
// AddParts copies from it. Keys compare exact floats, so 0.4 and 0.401 get separate meshes.
std::shared_ptr<DynamicMesh> TorusMesh(float radius, float tube) {
  // Bikes share their wheel meshes: one per size.
  static std::map<std::pair<float, float>, std::shared_ptr<DynamicMesh>> cache;
  auto& m = cache[{radius, tube}];
  // The comparison is strict: a tube of exactly 0.05, the default, takes the lower count of 5.
  if (!m) m = MeshShapes::Torus(radius, tube, 24, tube > 0.05f ? 8 : 5);
  return m;
}

// Where a part sits in its container: `origin` and `frame` take it from the
// bike's coordinates into the container's.
Matrix4x4 Placement(const BikeModelPart& p, Vector3 origin, Quaternion frame) {
  // Undoes the container's own pose: the origin is subtracted first, then the frame's rotation is
  // reversed. Swapping the two would shift parts wherever the frame is turned.
  Quaternion back = Quaternion::Inverse(frame);
  if (p.shape == BikePartShape::Rod) {
    // A rod is a cylinder centred between its ends, with its up axis turned along them. With no
    // origin or frame, a rod of radius 0.05 from (0, 0, 0) to (0, 0, 1) lands at (0, 0, 0.5) with
    // scale (0.1, 0.5, 0.1): width is twice the radius, and the height scale is half the length.
    Vector3 d = p.to - p.from;
    return Matrix4x4::TRS(back * ((p.from + p.to) * 0.5f - origin), back * Quaternion::FromToRotation(Vector3::Up(), d),
                          {p.radius * 2, d.Magnitude() * 0.5f, p.radius * 2});
  }
  return Matrix4x4::TRS(back * (p.position - origin), back * Quaternion::Euler(p.rotation), p.scale);
}

// Bikes are many small parts seen from a few metres: round ones get the
// facets they show and no more, so a bike stays a few thousand triangles.
std::shared_ptr<DynamicMesh> ShapeMesh(const BikeModelPart& p) {
  // Built on first use and shared from then on, so callers must treat them as read-only. Rods are
  // cylinders too, but with 6 in place of 14 for the detail argument.
  static const std::shared_ptr<DynamicMesh> box = MeshShapes::Primitive(PrimitiveType::Box);
  static const std::shared_ptr<DynamicMesh> sphere = MeshShapes::Primitive(PrimitiveType::Sphere, 12);
  static const std::shared_ptr<DynamicMesh> capsule = MeshShapes::Primitive(PrimitiveType::Capsule, 14);
  static const std::shared_ptr<DynamicMesh> cylinder = MeshShapes::Primitive(PrimitiveType::Cylinder, 14);
  static const std::shared_ptr<DynamicMesh> rod = MeshShapes::Primitive(PrimitiveType::Cylinder, 6);
  switch (p.shape) {
    case BikePartShape::Box: return box;
    case BikePartShape::Sphere: return sphere;
    case BikePartShape::Capsule: return capsule;
    case BikePartShape::Cylinder: return cylinder;
    case BikePartShape::Rod: return rod;
    case BikePartShape::Torus: return TorusMesh(p.radius, p.tube);
  }
  return box;
}

// The parts of one mount, drawn as few meshes as their finishes allow: one
// per gloss, and a see-through part (a windscreen) on its own, so a bike is a
// handful of draws rather than sixty.
void AddParts(Transform* container, const std::vector<const BikeModelPart*>& parts, Vector3 origin, Quaternion frame) {
  struct Group {
    float gloss;
    std::shared_ptr<DynamicMesh> mesh;
  };
  std::vector<Group> groups;
  // Makes one child object per finished mesh, on the container's layer so that it is drawn along
  // with the rest of the bike.
  auto renderer = [&](const std::string& name, std::shared_ptr<DynamicMesh> mesh, Color color, float gloss) {
    auto* g = GameObject::Create(name, container);
    g->layer(container->gameObject().layer());
    auto* r = g->AddComponent<MeshRenderer>(PrimitiveType::Dynamic, color);
    r->mesh = std::move(mesh);
    r->gloss = gloss;
  };
  for (const BikeModelPart* p : parts) {
    const Matrix4x4 placement = Placement(*p, origin, frame);
    // A see-through part carries its colour on the renderer and white in the mesh; merged parts do
    // the opposite, because one renderer colour cannot serve them all. Keeping white on the other
    // side stops the colour being applied twice.
    if (p->color.a < 0.999f) {
      auto mesh = DynamicMesh::Create();
      MeshShapes::Append(*mesh, *ShapeMesh(*p), placement, Color::White());
      renderer(p->name, mesh, p->color, p->gloss);
      continue;
    }
    Group* group = nullptr;
    // Exact float comparison is enough, since equal gloss values in a file read as equal floats.
    // Parts with gloss 0, 0.5 and 0 end up in two groups.
    for (auto& g : groups)
      if (g.gloss == p->gloss) group = &g;
    if (!group) {
      groups.push_back({p->gloss, DynamicMesh::Create()});
      // This pointer lasts only until the next push_back, which may move the groups; that is why
      // each part looks its group up again.
      group = &groups.back();
    }
    MeshShapes::Append(*group->mesh, *ShapeMesh(*p), placement, p->color);
  }
  // Renderers are made once every part has been appended, and are numbered from Parts1 in the
  // order each gloss first appeared.
  for (size_t i = 0; i < groups.size(); ++i) renderer("Parts" + std::to_string(i + 1), groups[i].mesh, Color::White(), groups[i].gloss);
}

Transform* FreshContainer(Transform* parent, const char* name) {
  // The old container is switched off and renamed before it is destroyed, so that it neither shows
  // nor answers to the name beside its replacement, whenever the destruction takes effect.
  if (Transform* old = parent->Find(name)) {
    old->gameObject().SetActive(false);
    old->gameObject().name(std::string(name) + " (old)");
    Destroy(&old->gameObject());
  }
  auto* g = GameObject::Create(name, parent);
  g->layer(parent->gameObject().layer());
  return &g->transform();
}

}  // namespace

bool ParseBikeModel(std::string_view text, const std::string& file, BikeModel& out, std::string& error) {
  Reader rd{file, error};
  std::optional<Json> parsed = ParseJson(text);
  if (!parsed) return rd.Fail("(file)", "not valid JSON");
  const Json& j = *parsed;
  if (!j.IsObject()) return rd.Fail("(file)", "expected an object");
  // Everything is gathered in a local model and moved to out at the very end, so a failed parse
  // leaves the caller's model untouched. The error string is written on failure and not cleared on
  // success.
  BikeModel m;
  const Json* name = FindMember(j, "name");
  if (!name || !name->IsString() || name->AsString().empty()) return rd.Fail("name", "expected a name");
  m.name = name->AsString();
  if (const Json* h = FindMember(j, "steeringHead"); h && !rd.Vec3(*h, "steeringHead", m.steeringHead)) return false;
  // The palette has to be complete before the parts, which look their colour names up in it.
  std::map<std::string, Color> palette;
  if (const Json* colors = FindMember(j, "colors")) {
    if (!colors->IsObject()) return rd.Fail("colors", "expected an object of named colours");
    for (const auto& [colorName, value] : colors->Members())
      if (!rd.ColorValue(value, "colors." + colorName, palette[colorName])) return false;
  }
  const Json* parts = FindMember(j, "parts");
  if (!parts || !parts->IsArray() || parts->empty()) return rd.Fail("parts", "expected a list of parts");
  for (size_t i = 0; i < parts->size(); ++i) {
    BikeModelPart p;
    if (!ParsePart(rd, (*parts)[i], "parts[" + std::to_string(i) + "]", palette, p)) return false;
    m.parts.push_back(std::move(p));
  }
  out = std::move(m);
  return true;
}

bool LoadBikeModel(const std::filesystem::path& file, BikeModel& out, std::string& error) {
  std::optional<std::string> text = Files::ReadAllText(file);
  if (!text) {
    // Keeps the file, field, problem form of the parse errors, so callers can log either alike.
    error = file.string() + ": (file): cannot be read";
    return false;
  }
  return ParseBikeModel(*text, file.string(), out, error);
}

int BikeModelCount() { return kShippedModels; }

// Builds a path without checking the range: 0 gives bike_1.json. Shipped does the checking before
// it calls this.
std::filesystem::path BikeModelFile(int index) {
  return ContentFolder::File("models/bike_" + std::to_string(index + 1) + ".json");
}

namespace {

// The shipped model `index`, read once (the garage dresses bikes often, and a
// bad file says so once); the stand-in when it cannot be had.
const BikeModel& Shipped(int index, bool& ok) {
  static const BikeModel standIn = StandIn();
  ok = false;
  if (index < 0 || index >= kShippedModels) {
    Log::Error("No bike model " + std::to_string(index) + " (there are " + std::to_string(kShippedModels) + ")");
    return standIn;
  }
  struct Loaded {
    bool ok = false;
    BikeModel model;
  };
  static std::map<std::string, Loaded> cache;
  const std::filesystem::path file = BikeModelFile(index);
  auto [it, fresh] = cache.try_emplace(file.string());
  if (fresh) {
    std::string error;
    it->second.ok = LoadBikeModel(file, it->second.model, error);
    if (!it->second.ok) Log::Error("Bike model not loaded: " + error);
  }
  ok = it->second.ok;
  return ok ? it->second.model : standIn;
}

// Returns pointers into model.parts in file order, so the model must stay alive and unchanged
// while the list is in use.
std::vector<const BikeModelPart*> PartsOn(const BikeModel& model, BikePartMount mount) {
  std::vector<const BikeModelPart*> out;
  for (const BikeModelPart& p : model.parts)
    if (p.mount == mount) out.push_back(&p);
  return out;
}

}  // namespace

bool DressBike(GameObject* bike, int index) {
  bool ok = false;
  const BikeModel& model = Shipped(index, ok);
  return DressBike(bike, model) && ok;
}

GameObject* BuildBikeLook(int index, Transform* parent) {
  bool ok = false;
  const BikeModel& model = Shipped(index, ok);
  auto* root = GameObject::Create("BikeLook", parent);
  if (parent) root->layer(parent->gameObject().layer());
  Transform* r = &root->transform();
  Transform* body = FreshContainer(r, kBodyLook);
  Transform* bars = FreshContainer(r, kBarsLook);
  // The bars container sits at the steering head, so turning it swings the bars about that point.
  bars->localPosition(model.steeringHead);
  Transform* front = FreshContainer(r, kFrontWheelLook);
  front->localPosition(kFrontWheelCentre);
  Transform* rear = FreshContainer(r, kRearWheelLook);
  rear->localPosition(kRearWheelCentre);
  AddParts(body, PartsOn(model, BikePartMount::Body), {}, Quaternion::Identity());
  // Bars parts are written in the bike's coordinates, so the head is taken off again: with the
  // head at (0, 0.95, 0.45), a part at (0, 1.05, 0.45) lies at (0, 0.1, 0) in its container. Wheel
  // parts are already relative to their centre and need no such shift.
  AddParts(bars, PartsOn(model, BikePartMount::Bars), model.steeringHead, Quaternion::Identity());
  AddParts(front, PartsOn(model, BikePartMount::FrontWheel), {}, Quaternion::Identity());
  AddParts(rear, PartsOn(model, BikePartMount::RearWheel), {}, Quaternion::Identity());
  return root;
}

bool DressBike(GameObject* bike, const BikeModel& model) {
  auto* controller = bike ? bike->GetComponent<RivoBikeController>() : nullptr;
  if (!controller) return false;
  BikeReferences& refs = controller->bikeReferences;
  Transform* wheelie = refs.WheelieTransform.get();
  Transform* lean = refs.LeanTransform.get();
  Transform* body = refs.BikeModel.get();
  Transform* steerParent = refs.BikeSteeringParent.get();
  Transform* steering = refs.BikeSteering.get();
  Transform* frontMount = refs.FrontWheelParent.get();
  // All references are checked before anything changes, so returning false here leaves the bike
  // with the look it had.
  if (!wheelie || !lean || !body || !steerParent || !steering || !frontMount || !refs.FrontWheel || !refs.RearWheel)
    return false;

  // The fork turns about an axis through the steering head, raked like the
  // front wheel's mount, so the front wheel swings with the fork.
  steerParent->localPosition(model.steeringHead);
  steerParent->localRotation(frontMount->localRotation());

  // The front wheel's look hangs under the steering with the bars, the rear one under the body.
  Transform* bodyLook = FreshContainer(body, kBodyLook);
  Transform* barsLook = FreshContainer(steering, kBarsLook);
  Transform* frontLook = FreshContainer(steering, kFrontWheelLook);
  Transform* rearLook = FreshContainer(body, kRearWheelLook);
  // The two looks differ only in the wheel they follow. Follow is called once the other fields are
  // set, since it is the step that uses them.
  for (auto [look, wheel] : {std::pair{frontLook, refs.FrontWheel.get()}, std::pair{rearLook, refs.RearWheel.get()}}) {
    auto* follow = look->gameObject().AddComponent<WheelLook>();
    follow->wheel = wheel;
    follow->reference = wheelie;
    follow->animated = {lean, steering};
    follow->Follow();
  }
  AddParts(bodyLook, PartsOn(model, BikePartMount::Body), {}, Quaternion::Identity());
  // The bars container inherits the steering parent's position and rake. Passing both lets
  // Placement cancel them, so at rest the parts stand where the file puts them while still turning
  // about the raked axis.
  AddParts(barsLook, PartsOn(model, BikePartMount::Bars), model.steeringHead, steerParent->localRotation());
  AddParts(frontLook, PartsOn(model, BikePartMount::FrontWheel), {}, Quaternion::Identity());
  AddParts(rearLook, PartsOn(model, BikePartMount::RearWheel), {}, Quaternion::Identity());
  // The controller must be given the new containers: on a repeated dressing, FreshContainer has
  // just destroyed the ones made last time.
  refs.BodyMesh = bodyLook;
  refs.SteeringMeshes = barsLook;
  return true;
}
