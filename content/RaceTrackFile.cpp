/*
 * Turns the JSON text of a track into a TrackData, checking fields as it reads them and stopping
 * at the first problem. LoadTrackFile fetches the text from the content folder and hands it to
 * ParseTrackFile, which does the checking. A Reader carries the file name and the error text
 * through the parse; its methods return false on failure, so a caller can return at once. The
 * result grows in a local object and is moved to the caller's only after the last check, so a
 * failed parse leaves the caller's data as it was.
 */
#include "content/RaceTrackFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/ContentFolder.h"
#include "platform/Json.h"

using namespace kick;

namespace {

// Holds references only, so the file name and the error text must outlive it. In its methods, name
// is the key looked up in the object and field is the full path shown in messages, such as
// "nodes[2].width".
struct Reader {
  const std::string& file;
  std::string& error;
  // Keeps the first message and ignores later ones. It returns false in every case, so a check can
  // report and leave in one return statement.
  bool Fail(const std::string& field, const std::string& why) {
    if (error.empty()) error = file + ": " + field + ": " + why;
    return false;
  }
  // An optional member that is not found counts as success and leaves out untouched, which is how
  // the defaults in the track structs survive.
  bool Number(const Json& object, const std::string& name, const std::string& field, float& out, bool required = false) {
    const Json* m = FindMember(object, name);
    if (!m) return required ? Fail(field, "missing") : true;
    if (!m->is_number()) return Fail(field, "expected a number");
    out = m->get<float>();
    // Tested after the conversion, because a number that is valid in JSON, such as 1e300, is too
    // large for a float.
    if (!std::isfinite(out)) return Fail(field, "expected a finite number");
    return true;
  }
  bool Text(const Json& object, const std::string& name, const std::string& field, std::string& out, bool required = false) {
    const Json* m = FindMember(object, name);
    if (!m) return required ? Fail(field, "missing") : true;
    if (!m->is_string()) return Fail(field, "expected a text");
    out = m->get<std::string>();
    return true;
  }
  // Collects the three numbers in a local array first, so out is never left with only some of them
  // changed.
  bool Vec(const Json& object, const std::string& name, const std::string& field, Vector3& out, bool required) {
    const Json* m = FindMember(object, name);
    if (!m) return required ? Fail(field, "missing") : true;
    if (!m->is_array() || m->size() != 3) return Fail(field, "expected an array of 3 numbers");
    float v[3];
    for (int i = 0; i < 3; ++i) {
      if (!(*m)[size_t(i)].is_number()) return Fail(field, "expected an array of 3 numbers");
      v[i] = (*m)[size_t(i)].get<float>();
      if (!std::isfinite(v[i])) return Fail(field, "expected finite numbers");
    }
    out = {v[0], v[1], v[2]};
    return true;
  }
  // An optional array of objects; calls each(entry, fieldPrefix).
  template <class F>
  bool Objects(const Json& root, const std::string& name, F each) {
    // A list that is not there passes as an empty one; a caller that needs entries has to check
    // for that itself.
    const Json* m = FindMember(root, name);
    if (!m) return true;
    if (!m->is_array()) return Fail(name, "expected an array");
    for (size_t i = 0; i < m->size(); ++i) {
      std::string field = name + "[" + std::to_string(i) + "]";
      if (!(*m)[i].is_object()) return Fail(field, "expected an object");
      // The callback has already recorded its error through Fail, so the false is just passed on.
      if (!each((*m)[i], field)) return false;
    }
    return true;
  }
};

}  // namespace

bool ParseTrackFile(const std::string& text, const std::string& file, TrackData& out, std::string& error) {
  // Needed because Fail does not overwrite existing text: a message left from an earlier call
  // would hide the new one.
  error.clear();
  TrackData t;
  t.file = file;
  Reader r{file, error};
  auto json = ParseJson(text);
  if (!json) return r.Fail("(file)", "not valid JSON");
  if (!json->is_object()) return r.Fail("(file)", "expected an object");
  const Json& root = *json;
  if (!r.Text(root, "name", "name", t.name, true)) return false;
  if (!r.Number(root, "roadWidth", "roadWidth", t.roadWidth)) return false;
  // Also runs when the file gives no width; the default of 16 passes.
  if (t.roadWidth < 4) return r.Fail("roadWidth", "must be at least 4");
  if (!r.Number(root, "wallHeight", "wallHeight", t.wallHeight)) return false;

  const Json* nodes = FindMember(root, "nodes");
  // Presence and count are checked here because Objects would accept a missing or empty list.
  if (!nodes) return r.Fail("nodes", "missing");
  if (!nodes->is_array()) return r.Fail("nodes", "expected an array");
  if (nodes->size() < 4) return r.Fail("nodes", "a closed route needs at least 4 nodes");
  bool ok = r.Objects(root, "nodes", [&](const Json& n, const std::string& field) {
    TrackNode node;
    if (!r.Vec(n, "position", field + ".position", node.position, true)) return false;
    if (!r.Number(n, "width", field + ".width", node.width)) return false;
    // Zero is let through because it selects the track's roadWidth. So 0 and 4 pass, while 3 or a
    // negative width fails.
    if (node.width != 0 && node.width < 4) return r.Fail(field + ".width", "must be at least 4");
    if (!r.Number(n, "bank", field + ".bank", node.bank)) return false;
    if (std::fabs(node.bank) > 30) return r.Fail(field + ".bank", "must lie within -30 ... 30 degrees");
    t.nodes.push_back(node);
    return true;
  });
  if (!ok) return false;
  // The index wraps round, so the closing stretch is checked too: with 4 nodes, node 3 is compared
  // with node 0. A route that repeats its first node at the end to close the loop is therefore
  // rejected, as is any pair of neighbours less than 1 unit apart.
  for (size_t i = 0; i < t.nodes.size(); ++i) {
    const Vector3 a = t.nodes[i].position, b = t.nodes[(i + 1) % t.nodes.size()].position;
    if ((a - b).Magnitude() < 1) return r.Fail("nodes[" + std::to_string(i) + "].position", "lies on the next node");
  }

  if (const Json* finish = FindMember(root, "finishLine")) {
    if (!finish->is_object()) return r.Fail("finishLine", "expected an object");
    if (!r.Number(*finish, "distance", "finishLine.distance", t.finishDistance)) return false;
  }
  // Makes the entry callback for one marker list, so all four lists share the same reading code.
  // Only distance is required. The other fields are checked for kind in every list, even where
  // they have no use: a spawn point whose "time" is a text fails.
  auto marker = [&](std::vector<TrackMarker>& list) {
    return [&](const Json& m, const std::string& field) {
      TrackMarker k;
      if (!r.Number(m, "distance", field + ".distance", k.distance, true)) return false;
      if (!r.Number(m, "offset", field + ".offset", k.offset)) return false;
      if (!r.Text(m, "type", field + ".type", k.type)) return false;
      if (!r.Number(m, "time", field + ".time", k.time)) return false;
      if (!r.Number(m, "length", field + ".length", k.length)) return false;
      if (!r.Number(m, "targetSpeed", field + ".targetSpeed", k.targetSpeed)) return false;
      list.push_back(k);
      return true;
    };
  };
  if (!r.Objects(root, "spawnPoints", marker(t.spawnPoints))) return false;
  if (t.spawnPoints.empty()) return r.Fail("spawnPoints", "a track needs at least one spawn point");
  if (!r.Objects(root, "checkpoints", marker(t.checkpoints))) return false;
  // The shared marker reader takes any type, or none, so the allowed values are enforced here. A
  // checkpoint without a type still has an empty one and fails.
  for (size_t i = 0; i < t.checkpoints.size(); ++i)
    if (t.checkpoints[i].type != "Speedtrap" && t.checkpoints[i].type != "TimeCheckpoint")
      return r.Fail("checkpoints[" + std::to_string(i) + "].type", "expected \"Speedtrap\" or \"TimeCheckpoint\"");
  if (!r.Objects(root, "brakeZones", marker(t.brakeZones))) return false;
  if (!r.Objects(root, "nitroTriggers", marker(t.nitroTriggers))) return false;
  ok = r.Objects(root, "scenery", [&](const Json& s, const std::string& field) {
    TrackScenery item;
    if (!r.Text(s, "kind", field + ".kind", item.kind, true)) return false;
    static const char* kinds[] = {"tree", "hill", "rock", "barrier", "grandstand"};
    bool known = false;
    for (const char* k : kinds) known = known || item.kind == k;
    if (!known) return r.Fail(field + ".kind", "expected tree, hill, rock, barrier or grandstand");
    if (!r.Vec(s, "position", field + ".position", item.position, true)) return false;
    // Without a size the item keeps its default of 1 on each axis.
    if (!r.Vec(s, "size", field + ".size", item.size, false)) return false;
    t.scenery.push_back(item);
    return true;
  });
  if (!ok) return false;
  out = std::move(t);
  return true;
}

bool LoadTrackFile(const std::string& name, TrackData& out, std::string& error) {
  std::string relative = "tracks/" + name + ".json";
  std::ifstream in(ContentFolder::File(relative), std::ios::binary);
  if (!in) {
    // Written by hand in the same file, field, reason form as Fail, since no Reader exists yet.
    // The caller's out is not touched.
    error = "content/" + relative + ": (file): cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseTrackFile(ss.str(), "content/" + relative, out, error);
}
