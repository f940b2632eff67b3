/*
 * Reads a track's JSON into TrackData and refuses whatever the builder could not use.
 * LoadTrackFile turns a name into a path, ReadTrackFile checks the file itself and reads it, and
 * ParseTrackFile walks the fields through a Reader. Parsing fills a local TrackData that is moved
 * to the caller only once everything has passed, so a failure leaves the caller's data untouched.
 * The first problem found ends the work and becomes the error text, naming file and field.
 */
#include "content/RaceTrackFile.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/ContentFolder.h"
#include "platform/Files.h"
#include "platform/Json.h"

using namespace kick;

namespace {

// Every number and count of a track has a range a track can use. The ground
// and the road are sized from them, so a value far outside would cost
// gigabytes and minutes before the first frame.
constexpr size_t kMaxFileBytes = 4u << 20;
// Counted in bytes, as the string's size is.
constexpr size_t kMaxText = 200;
constexpr size_t kMaxNodes = 2000;
constexpr size_t kMaxSpawnPoints = 64;
constexpr size_t kMaxMarkers = 256;  // checkpoints, brake zones, nitro triggers, each
constexpr size_t kMaxScenery = 4000;
// Also the limit for a marker's sideways offset, in both directions.
constexpr float kMaxWidth = 60;
constexpr float kMaxWallHeight = 20;
constexpr float kMaxRouteLength = 40000;
constexpr float kMaxDistance = 100000;  // along the route, wrapped round it
const Vector3 kNodeLimit{10000, 2000, 10000};
const Vector3 kSceneryLimit{12000, 2000, 12000};
constexpr float kMaxScenerySize = 1000;

// Each method returns false once it has reported a problem, so callers just pass the false on. An
// optional field that is absent counts as success and leaves the default in place.
struct Reader {
  const std::string& file;
  std::string& error;
  // Always returns false, so a check can report and leave in one statement. Only the first message
  // is kept, which is why the error must be cleared before parsing starts. A message reads like
  // "content/tracks/a.json: nodes[3].width: must be at least 4".
  bool Fail(const std::string& field, const std::string& why) {
    if (error.empty()) error = file + ": " + field + ": " + why;
    return false;
  }
  bool Number(const Json& object, const std::string& name, const std::string& field, float& out, bool required = false) {
    const Json* m = FindMember(object, name);
    if (!m) return required ? Fail(field, "missing") : true;
    if (!m->IsNumber()) return Fail(field, "expected a number");
    // Written before the finite check, so after a failure out may hold an unusable value; the
    // callers drop the whole object then.
    out = m->AsFloat();
    // A number can be valid JSON and still too large for a float, such as 1e40.
    if (!std::isfinite(out)) return Fail(field, "expected a finite number");
    return true;
  }
  // A number that must lie within lo ... hi (an absent one keeps `out`).
  bool Bounded(const Json& object, const std::string& name, const std::string& field, float& out, float lo, float hi,
               bool required = false) {
    if (!Number(object, name, field, out, required)) return false;
    // Also applies to the default of an absent field, so the defaults in TrackData and TrackMarker
    // have to lie within the limits given here, or leaving the field out would be refused. Both
    // ends are allowed.
    if (out < lo || out > hi) return Fail(field, "must lie within " + Figure(lo) + " ... " + Figure(hi));
    return true;
  }
  static std::string Figure(float v) {
    char text[32];
    // %g drops trailing zeros, so a limit shows as 60 where std::to_string would print 60.000000.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
  }
  bool Text(const Json& object, const std::string& name, const std::string& field, std::string& out, bool required = false) {
    const Json* m = FindMember(object, name);
    if (!m) return required ? Fail(field, "missing") : true;
    if (!m->IsString()) return Fail(field, "expected a text");
    out = m->AsString();
    if (out.size() > kMaxText) return Fail(field, "longer than " + std::to_string(kMaxText) + " characters");
    return true;
  }
  // Each component within -limit.c ... limit.c.
  bool Vec(const Json& object, const std::string& name, const std::string& field, Vector3& out, bool required,
           Vector3 limit) {
    const Json* m = FindMember(object, name);
    if (!m) return required ? Fail(field, "missing") : true;
    if (!m->IsArray() || m->size() != 3) return Fail(field, "expected an array of 3 numbers");
    float v[3];
    for (int i = 0; i < 3; ++i) {
      if (!(*m)[size_t(i)].IsNumber()) return Fail(field, "expected an array of 3 numbers");
      v[i] = (*m)[size_t(i)].AsFloat();
      if (!std::isfinite(v[i])) return Fail(field, "expected finite numbers");
    }
    if (std::fabs(v[0]) > limit.x || std::fabs(v[1]) > limit.y || std::fabs(v[2]) > limit.z)
      return Fail(field, "must lie within +-" + Figure(limit.x) + ", +-" + Figure(limit.y) + ", +-" + Figure(limit.z));
    // Assigned only after all three components have passed, so a failure leaves out unchanged.
    out = {v[0], v[1], v[2]};
    return true;
  }
  // An optional array of at most `most` objects; calls each(entry, fieldPrefix).
  template <class F>
  bool Objects(const Json& root, const std::string& name, size_t most, F each) {
    const Json* m = FindMember(root, name);
    if (!m) return true;
    if (!m->IsArray()) return Fail(name, "expected an array");
    // Checked before the first entry is handled, so an oversized list costs no further work.
    if (m->size() > most) return Fail(name, "more than " + std::to_string(most) + " entries");
    for (size_t i = 0; i < m->size(); ++i) {
      std::string field = name + "[" + std::to_string(i) + "]";
      if (!(*m)[i].IsObject()) return Fail(field, "expected an object");
      // The callback has already reported its own error, so nothing is added here.
      if (!each((*m)[i], field)) return false;
    }
    return true;
  }
};

}  // namespace

// Fields are checked in a fixed order, so a file with several faults reports the first in that
// order, not the first in the text.
bool ParseTrackFile(const std::string& text, const std::string& file, TrackData& out, std::string& error) {
  error.clear();
  TrackData t;
  t.file = file;
  Reader r{file, error};
  auto json = ParseJson(text);
  if (!json) return r.Fail("(file)", "not valid JSON");
  if (!json->IsObject()) return r.Fail("(file)", "expected an object");
  const Json& root = *json;
  if (!r.Text(root, "name", "name", t.name, true)) return false;
  if (!r.Number(root, "roadWidth", "roadWidth", t.roadWidth)) return false;
  if (t.roadWidth < 4) return r.Fail("roadWidth", "must be at least 4");
  if (t.roadWidth > kMaxWidth) return r.Fail("roadWidth", "must lie within 4 ... " + Reader::Figure(kMaxWidth));
  if (!r.Bounded(root, "wallHeight", "wallHeight", t.wallHeight, 0, kMaxWallHeight)) return false;

  const Json* nodes = FindMember(root, "nodes");
  // Checked separately because Objects accepts an absent array, and a route cannot do without
  // nodes.
  if (!nodes) return r.Fail("nodes", "missing");
  if (!nodes->IsArray()) return r.Fail("nodes", "expected an array");
  if (nodes->size() < 4) return r.Fail("nodes", "a closed route needs at least 4 nodes");
  bool ok = r.Objects(root, "nodes", kMaxNodes, [&](const Json& n, const std::string& field) {
    TrackNode node;
    if (!r.Vec(n, "position", field + ".position", node.position, true, kNodeLimit)) return false;
    if (!r.Number(n, "width", field + ".width", node.width)) return false;
    // 0 is let through because Route::Width reads it as "use roadWidth"; other values below 4,
    // negative ones included, are refused.
    if (node.width != 0 && node.width < 4) return r.Fail(field + ".width", "must be at least 4");
    if (node.width > kMaxWidth) return r.Fail(field + ".width", "must lie within 4 ... " + Reader::Figure(kMaxWidth));
    if (!r.Number(n, "bank", field + ".bank", node.bank)) return false;
    if (std::fabs(node.bank) > 30) return r.Fail(field + ".bank", "must lie within -30 ... 30 degrees");
    t.nodes.push_back(node);
    return true;
  });
  if (!ok) return false;
  double routeLength = 0;
  for (size_t i = 0; i < t.nodes.size(); ++i) {
    // The modulo pairs the last node with the first, so the closing stretch is checked and counted
    // too: four nodes on a square of side 100 give 400. These are straight lines between nodes, so
    // the curve through them can be somewhat longer.
    const Vector3 a = t.nodes[i].position, b = t.nodes[(i + 1) % t.nodes.size()].position;
    // Nodes closer than 1 would leave a span with next to no length or direction to build a road
    // from.
    if ((a - b).Magnitude() < 1) return r.Fail("nodes[" + std::to_string(i) + "].position", "lies on the next node");
    routeLength += (a - b).Magnitude();
  }
  // The road is built a few units at a time along the whole route.
  if (routeLength > kMaxRouteLength)
    return r.Fail("nodes", "the route is " + std::to_string(static_cast<long long>(routeLength)) +
                               " units long, more than " + Reader::Figure(kMaxRouteLength));

  if (const Json* finish = FindMember(root, "finishLine")) {
    if (!finish->IsObject()) return r.Fail("finishLine", "expected an object");
    if (!r.Bounded(*finish, "distance", "finishLine.distance", t.finishDistance, -kMaxDistance, kMaxDistance))
      return false;
  }
  // Makes the entry handler for one list. The four marker lists share it, so each field is checked
  // even where the list has no use for it: a spawn point with a length of 0 is refused. The
  // handler keeps a reference to the list, which lives in t and outlasts the call.
  auto marker = [&](std::vector<TrackMarker>& list) {
    return [&](const Json& m, const std::string& field) {
      TrackMarker k;
      if (!r.Bounded(m, "distance", field + ".distance", k.distance, -kMaxDistance, kMaxDistance, true)) return false;
      if (!r.Bounded(m, "offset", field + ".offset", k.offset, -kMaxWidth, kMaxWidth)) return false;
      if (!r.Text(m, "type", field + ".type", k.type)) return false;
      if (!r.Bounded(m, "time", field + ".time", k.time, 0, 600)) return false;
      if (!r.Bounded(m, "length", field + ".length", k.length, 1, 1000)) return false;
      if (!r.Bounded(m, "targetSpeed", field + ".targetSpeed", k.targetSpeed, 0, 500)) return false;
      list.push_back(k);
      return true;
    };
  };
  if (!r.Objects(root, "spawnPoints", kMaxSpawnPoints, marker(t.spawnPoints))) return false;
  // Catches both an absent array and an empty one.
  if (t.spawnPoints.empty()) return r.Fail("spawnPoints", "a track needs at least one spawn point");
  if (!r.Objects(root, "checkpoints", kMaxMarkers, marker(t.checkpoints))) return false;
  // Only checkpoints have a fixed set of types; the shared handler takes any text, so the check
  // comes afterwards.
  for (size_t i = 0; i < t.checkpoints.size(); ++i)
    if (t.checkpoints[i].type != "Speedtrap" && t.checkpoints[i].type != "TimeCheckpoint")
      return r.Fail("checkpoints[" + std::to_string(i) + "].type", "expected \"Speedtrap\" or \"TimeCheckpoint\"");
  if (!r.Objects(root, "brakeZones", kMaxMarkers, marker(t.brakeZones))) return false;
  if (!r.Objects(root, "nitroTriggers", kMaxMarkers, marker(t.nitroTriggers))) return false;
  ok = r.Objects(root, "scenery", kMaxScenery, [&](const Json& s, const std::string& field) {
    TrackScenery item;
    if (!r.Text(s, "kind", field + ".kind", item.kind, true)) return false;
    // Must stay in step with the branches of Scenery in the track builder: a kind listed only here
    // would load but build nothing.
    static const char* kinds[] = {"tree", "hill", "rock", "barrier", "grandstand"};
    bool known = false;
    for (const char* k : kinds) known = known || item.kind == k;
    if (!known) return r.Fail(field + ".kind", "expected tree, hill, rock, barrier or grandstand");
    if (!r.Vec(s, "position", field + ".position", item.position, true, kSceneryLimit)) return false;
    if (!r.Vec(s, "size", field + ".size", item.size, false, Vector3::One() * kMaxScenerySize)) return false;
    t.scenery.push_back(item);
    return true;
  });
  if (!ok) return false;
  out = std::move(t);
  return true;
}

// path is what gets opened; file is only the name used in messages and stored in the result.
bool ReadTrackFile(const std::filesystem::path& path, const std::string& file, TrackData& out, std::string& error) {
  Reader r{file, error};
  error.clear();
  // A FIFO or a device in the file's place would block the read for ever,
  // and a file of gigabytes is no track: both are turned away before reading.
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (::stat(path.c_str(), &info) != 0) return r.Fail("(file)", "cannot be read");
  if (!S_ISREG(info.st_mode)) return r.Fail("(file)", "not a regular file");
  if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes)
    return r.Fail("(file)", "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  std::optional<std::string> text = Files::ReadAllText(path);
  if (!text) return r.Fail("(file)", "cannot be read");
  // Checked again because the file can grow between stat and the read.
  if (text->size() > kMaxFileBytes)
    return r.Fail("(file)", "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  return ParseTrackFile(*text, file, out, error);
}

// The name "city" opens tracks/city.json in the content folder, and messages call it
// content/tracks/city.json whatever the folder's real location.
bool LoadTrackFile(const std::string& name, TrackData& out, std::string& error) {
  std::string relative = "tracks/" + name + ".json";
  return ReadTrackFile(ContentFolder::File(relative), "content/" + relative, out, error);
}
