/*
 * Turns parsed TrackData into the objects of a race track. BuildRaceTrackFile loads a file and
 * hands the data to BuildRaceTrack, which creates the route nodes, lets the circuit measure them,
 * and then asks Route::At for a cross-section wherever something is placed along the route. Road,
 * walls, trigger boxes, spawn slots and camera posts all derive from these Sections, so they agree
 * on centre, width and bank. The circuit has to be measured before the first Route::At. Markers in
 * the data count their distance from the finish line, while At counts from the first node.
 */
#include "content/RaceTrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/BikeContent.h"
#include "content/MeshBuilder.h"
#include "content/RaceTrackFile.h"
#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatching.h"
#include "racing/Brakezone.h"
#include "racing/Checkpoint.h"
#include "racing/RacingTrack_Manager.h"
#include "racing/Skidmark.h"
#include "racing/SurfaceManager.h"
#include "racing/WaypointCircuit.h"

using namespace kick;

namespace {

const Color kAsphalt{0.22f, 0.22f, 0.24f, 1};
const Color kBarrier{0.85f, 0.85f, 0.88f, 1};
const Color kEmbankment{0.45f, 0.4f, 0.3f, 1};
const Color kGrass{0.3f, 0.52f, 0.24f, 1};
const Color kTrunk{0.4f, 0.26f, 0.12f, 1};
const Color kLeaves{0.16f, 0.4f, 0.14f, 1};
const Color kRock{0.5f, 0.5f, 0.48f, 1};
const Color kHill{0.34f, 0.5f, 0.26f, 1};
const Color kStand{0.3f, 0.35f, 0.6f, 1};
const Color kFinish{0.95f, 0.95f, 0.95f, 1};

using Mesh = content::MeshBuilder;

// One mesh serves both the collider and the renderer, so what is hit matches what is seen. A null
// material means no collider at all: the barriers and the embankment are made that way, and the
// separate BarrierBlocks do the stopping.
GameObject* MeshObject(const char* name, Transform* parent, const Mesh& m, Color color, PhysicsMaterialRef material) {
  auto* g = GameObject::Create(name, parent);
  g->layer(LayerMask::NameToLayer("Ground"));
  auto mesh = m.Make();
  if (material) {
    auto* c = g->AddComponent<MeshCollider>(mesh);
    c->sharedMaterial(material);
  }
  auto* look = g->AddComponent<MeshRenderer>(PrimitiveType::Dynamic, color);
  look->mesh = mesh;
  return g;
}

// The route's cross-section at a distance: width and bank between the nodes.
struct Section {
  // right and up are already rolled by the bank. width is the full road width, so the road edges
  // lie at centre plus and minus right times half of it.
  Vector3 centre, forward, right, up;
  float width;
};

// Holds references only, so it must not outlive the track data and the circuit. It needs a circuit
// of non-zero length, since At divides by it.
struct Route {
  const TrackData& track;
  WaypointCircuit& circuit;
  // A node width of 0 stands for the track's general roadWidth; the file parser lets 0 through for
  // this.
  float Width(size_t i) const { return track.nodes[i].width > 0 ? track.nodes[i].width : track.roadWidth; }
  // Finds the pair of nodes around the distance, takes position and direction from the circuit's
  // curve, and blends width and bank linearly between the two nodes. With nodes at 100 and 140 and
  // a distance of 110, f is 0.25, so widths of 10 and 14 give 11.
  Section At(float dist) {
    float length = circuit.Length();
    // Wraps any distance onto one lap, negative ones included, because floor rounds down: on a
    // route of 1000, -30 becomes 970 and 1030 becomes 30. Markers placed before the finish line
    // depend on this.
    float d = dist - std::floor(dist / length) * length;
    size_t n = track.nodes.size(), i = 0;
    while (i + 1 < circuit.distances.size() && circuit.distances[i + 1] < d) ++i;
    float span = circuit.distances[i + 1] - circuit.distances[i];
    float f = span > 0 ? std::clamp((d - circuit.distances[i]) / span, 0.0f, 1.0f) : 0;
    const TrackNode& a = track.nodes[i % n];
    // The modulo closes the loop: the span after the last node blends back into node 0.
    const TrackNode& b = track.nodes[(i + 1) % n];
    RoutePoint p = circuit.GetRoutePoint(dist);
    Section s;
    s.centre = p.position;
    s.forward = p.direction.SqrMagnitude() > 0 ? p.direction : Vector3::Forward();
    // Taken from world up, so the road is level across before the bank rolls it about the forward
    // direction.
    Vector3 flatRight = Vector3::Cross(Vector3::Up(), s.forward).Normalized();
    float bank = a.bank + (b.bank - a.bank) * f;
    s.right = Quaternion::AngleAxis(-bank, s.forward) * flatRight;
    s.up = Vector3::Cross(s.forward, s.right).Normalized();
    s.width = Width(i % n) + (Width((i + 1) % n) - Width(i % n)) * f;
    return s;
  }
  // Uses world up instead of the section's up, so trigger boxes and spawn slots follow the slope
  // of the route but do not lean with its bank.
  Quaternion Facing(const Section& s) const { return Quaternion::LookRotation(s.forward, Vector3::Up()); }
};

// size is x across the road, y up and z along it. The box starts 0.5 below the road centre: with a
// height of 6 it spans from -0.5 to 5.5. The size goes into the collider and not into the
// transform's scale, so children such as the finish stripe are not stretched by it.
GameObject* TriggerBox(const std::string& name, Transform* parent, const Section& s, Quaternion facing, Vector3 size) {
  auto* g = GameObject::Create(name, parent);
  g->layer(LayerMask::NameToLayer("Trigger"));
  g->transform().SetPositionAndRotation(s.centre + Vector3{0, size.y * 0.5f - 0.5f, 0}, facing);
  auto* box = g->AddComponent<BoxCollider>(size);
  box->isTrigger(true);
  return g;
}

GameObject* Shape(const char* name, Transform* parent, PrimitiveType shape, Vector3 at, Vector3 size, Color color) {
  auto* g = GameObject::Create(name, parent);
  g->transform().position(at);
  g->transform().localScale(size);
  g->AddComponent<MeshRenderer>(shape, color);
  return g;
}

// Trees use only size.y and scale trunk and crown from it. Hills and rocks are centred on their
// position, so half of each lies below that point, while grandstands and barriers stand on it. A
// kind with no branch here builds nothing, so a new kind needs both a branch here and an entry in
// the parser's list.
void Scenery(const TrackScenery& s, Transform* parent) {
  if (s.kind == "tree") {
    float h = s.size.y;
    Shape("Trunk", parent, PrimitiveType::Cylinder, s.position + Vector3{0, h * 0.3f, 0}, {h * 0.08f, h * 0.3f, h * 0.08f}, kTrunk);
    Shape("Crown", parent, PrimitiveType::Sphere, s.position + Vector3{0, h * 0.75f, 0}, {h * 0.5f, h * 0.55f, h * 0.5f}, kLeaves);
  } else if (s.kind == "hill") {
    Shape("Hill", parent, PrimitiveType::Sphere, s.position, s.size, kHill);
  } else if (s.kind == "rock") {
    Shape("Rock", parent, PrimitiveType::Sphere, s.position, s.size, kRock);
  } else if (s.kind == "grandstand") {
    Shape("Grandstand", parent, PrimitiveType::Box, s.position + Vector3{0, s.size.y * 0.5f, 0}, s.size, kStand);
  } else if (s.kind == "barrier") {
    GameObject* g = Shape("Barrier", parent, PrimitiveType::Box, s.position + Vector3{0, s.size.y * 0.5f, 0}, s.size, kBarrier);
    // The only scenery with a collider; bikes pass through the other kinds.
    g->AddComponent<BoxCollider>();
  }
}

}  // namespace

// Needs at least one node, as nodes[0] is read without a check; ParseTrackFile guarantees four.
// The order matters: nodes, then measuring, then everything that samples the route.
void BuildRaceTrack(const TrackData& track) {
  auto asphalt = PhysicsMaterial::Create("Asphalt", 0.9f);
  auto grass = PhysicsMaterial::Create("Grass", 0.5f);
  auto barrierMaterial = PhysicsMaterial::Create("Barrier", 0.2f);

  auto* sun = GameObject::Create("Directional Light");
  sun->transform().rotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();

  auto* managerObject = GameObject::Create("RacingTrack_Manager");
  auto* manager = managerObject->AddComponent<RacingTrack_Manager>();
  auto* trackObject = GameObject::Create("TrackObject");
  manager->TrackObject = trackObject;

  // The route: nodes under the path container, in route order.
  auto* path = GameObject::Create("Path");
  manager->pathContainer = &path->transform();
  auto* circuit = path->AddComponent<WaypointCircuit>();
  for (size_t i = 0; i < track.nodes.size(); ++i) {
    auto* node = GameObject::Create("Node " + std::to_string(i), &path->transform());
    node->transform().position(track.nodes[i].position);
    circuit->waypointList.items.push_back(&node->transform());
  }
  // Has to follow the loop that adds the nodes, as Route reads the length and the distances cached
  // here.
  circuit->CachePositionsAndDistances();
  Route route{track, *circuit};
  float length = circuit->Length();

  // Road, barriers and the embankment under them, sampled every few units.
  float groundY = track.nodes[0].position.y;
  for (auto& n : track.nodes) groundY = std::min(groundY, n.position.y);
  // Keeps the ground 0.3 below the lowest node, so the two surfaces do not coincide there.
  groundY -= 0.3f;
  // Sections lie at most 3 units apart, and short routes still get 16 steps. A length of 1000
  // gives 334 steps.
  int samples = std::max(16, static_cast<int>(std::ceil(length / 3)));
  Mesh road, walls, banks;
  std::vector<Section> sections;
  // One section more than there are steps: the last one is taken at the full length, which wraps
  // to the start and closes the ring.
  for (int i = 0; i <= samples; ++i) sections.push_back(route.At(length * float(i) / float(samples)));
  for (int i = 0; i < samples; ++i) {
    const Section& a = sections[size_t(i)];
    const Section& b = sections[size_t(i + 1)];
    Vector3 al = a.centre - a.right * (a.width * 0.5f), ar = a.centre + a.right * (a.width * 0.5f);
    Vector3 bl = b.centre - b.right * (b.width * 0.5f), br = b.centre + b.right * (b.width * 0.5f);
    road.Quad(al, ar, br, bl, a.up);
    Vector3 h{0, track.wallHeight, 0};
    // The last argument points towards the road on both sides, hence right for the left wall and
    // its negative for the right one.
    walls.Quad(al, bl, bl + h, al + h, a.right);
    walls.Quad(ar, br, br + h, ar + h, -a.right);
    // The barrier is 0.4 thick: its top, then the bank down to the ground outside.
    Vector3 ao = a.right * 0.4f, bo = b.right * 0.4f;
    // Keeps x and z and replaces the height, so the outer face drops straight to the ground
    // however high the road runs.
    auto down = [&](Vector3 p) { return Vector3{p.x, groundY, p.z}; };
    banks.Quad(al + h, bl + h, bl + h - bo, al + h - ao, Vector3::Up());
    banks.Quad(ar + h, br + h, br + h + bo, ar + h + ao, Vector3::Up());
    banks.Quad(al + h - ao, bl + h - bo, down(bl - bo), down(al - ao), -a.right);
    banks.Quad(ar + h + ao, br + h + bo, down(br + bo), down(ar + ao), a.right);
  }
  MeshObject("Road", &trackObject->transform(), road, kAsphalt, asphalt);
  MeshObject("Barriers", &trackObject->transform(), walls, kBarrier, nullptr);
  // The barriers collide as a chain of solid blocks a unit thick outside the
  // road edge: a bike shoved into a block is pushed back out the way it came,
  // where a face of no thickness would let it through.
  auto* blocks = GameObject::Create("BarrierBlocks", &trackObject->transform());
  blocks->layer(LayerMask::NameToLayer("Ground"));
  const int perBlock = 4;  // about 12 units a block: few bodies for the broadphase
  for (int i = 0; i < samples; i += perBlock) {
    const Section& a = sections[size_t(i)];
    // The last block is cut short where the steps do not divide by four: with 334 steps it runs
    // from 332 to 334.
    const Section& b = sections[size_t(std::min(i + perBlock, samples))];
    for (float side : {-1.0f, 1.0f}) {
      Vector3 ea = a.centre + a.right * (side * a.width * 0.5f), eb = b.centre + b.right * (side * b.width * 0.5f);
      Vector3 along = eb - ea;
      float length = along.Magnitude();
      // On the inside of a very tight bend the edge points can fall together; a block there would
      // have no direction, and the divisions below would be by zero.
      if (length < 0.01f) continue;
      // Across the block and away from the road: side flips the rightward vector for the left
      // edge.
      Vector3 outward = Vector3::Cross(Vector3::Up(), along / length).Normalized() * side;
      auto* g = GameObject::Create("Block", &blocks->transform());
      g->layer(blocks->layer());
      // Taller than it looks: a bike thrown up in a tangle stays on the road.
      float height = std::max(track.wallHeight, 4.0f);
      // Half the thickness outward puts the inner face right on the road edge. The 0.3 sinks the
      // foot below the edge: a height of 4 spans from -0.3 to 3.7.
      g->transform().SetPositionAndRotation((ea + eb) * 0.5f + outward * 0.5f + Vector3{0, height * 0.5f - 0.3f, 0},
                                            Quaternion::LookRotation(along / length, Vector3::Up()));
      // The extra 0.6 makes each block overrun its ends by 0.3, so neighbours overlap and leave no
      // gap at a bend.
      auto* box = g->AddComponent<BoxCollider>(Vector3{1.0f, height, length + 0.6f});
      box->sharedMaterial(barrierMaterial);
    }
  }
  MeshObject("Embankment", &trackObject->transform(), banks, kEmbankment, nullptr);

  float extent = 200;
  // The ground reaches 200 past the furthest node on either axis: a node at x = -450 gives 650.
  // Both axes share the one value.
  for (auto& n : track.nodes) extent = std::max({extent, std::fabs(n.position.x) + 200, std::fabs(n.position.z) + 200});
  GameObject* ground = testground::FlatGround(extent, 100, groundY);
  ground->transform().SetParent(&trackObject->transform());
  // A bike thrown over the barrier can ride on over the grass: walls keep it
  // off the edge of the ground.
  testground::Boundary(extent, groundY);
  if (auto* c = ground->GetComponent<MeshCollider>()) c->sharedMaterial(grass);
  if (auto* look = ground->GetComponent<MeshRenderer>()) look->color = kGrass;

  auto* scenery = GameObject::Create("Scenery", &trackObject->transform());
  for (auto& s : track.scenery) Scenery(s, &scenery->transform());
  // Trees, rocks, stands and barriers never move: a few merged meshes per
  // stretch of the track instead of a draw each.
  StaticBatching::Combine(*scenery);

  // The finish line, tagged for lap counting and the time-trial start.
  Section finish = route.At(track.finishDistance);
  // Two units wider than the road, one past each edge, so a bike hugging the barrier still crosses
  // the box. Checkpoints, brake zones and nitro triggers use the same margin.
  GameObject* line = TriggerBox("FinishLine", &trackObject->transform(), finish, route.Facing(finish), {finish.width + 2, 6, 3});
  line->tag("FinishLine");
  Shape("FinishStripe", &line->transform(), PrimitiveType::Box, finish.centre + Vector3{0, 0.02f, 0}, {finish.width, 0.02f, 1.5f}, kFinish)
      ->transform()
      .rotation(route.Facing(finish));

  auto* spawns = GameObject::Create("Spawnpoints");
  spawns->AddComponent<SpawnpointContainer>();
  manager->spawnpointContainer = &spawns->transform();
  for (size_t i = 0; i < track.spawnPoints.size(); ++i) {
    // Slots are measured from the finish line: with the line at 100, a distance of -10 lands at
    // 90. offset then moves the slot sideways along the section's right.
    Section s = route.At(track.finishDistance + track.spawnPoints[i].distance);
    auto* slot = GameObject::Create("Spawnpoint " + std::to_string(i + 1), &spawns->transform());
    slot->transform().SetPositionAndRotation(s.centre + s.right * track.spawnPoints[i].offset + Vector3{0, 0.4f, 0}, route.Facing(s));
  }

  auto* checkpoints = GameObject::Create("Checkpoints");
  checkpoints->AddComponent<CheckpointContainer>();
  manager->checkpointContainer = &checkpoints->transform();
  for (size_t i = 0; i < track.checkpoints.size(); ++i) {
    const TrackMarker& m = track.checkpoints[i];
    Section s = route.At(track.finishDistance + m.distance);
    GameObject* g = TriggerBox("Checkpoint " + std::to_string(i + 1), &checkpoints->transform(), s, route.Facing(s), {s.width + 2, 6, 3});
    auto* c = g->AddComponent<Checkpoint>();
    // Every type other than "Speedtrap" becomes a time checkpoint; the parser has already refused
    // other spellings.
    c->checkpointType = m.type == "Speedtrap" ? CheckpointType::Speedtrap : CheckpointType::TimeCheckpoint;
    c->timeToAdd = m.time;
  }

  auto* zones = GameObject::Create("BrakeZones", &trackObject->transform());
  for (size_t i = 0; i < track.brakeZones.size(); ++i) {
    const TrackMarker& m = track.brakeZones[i];
    // distance marks where the zone begins, but a box is placed by its centre: a zone at 200 with
    // length 60 is centred at 230 and covers 200 to 260.
    Section s = route.At(track.finishDistance + m.distance + m.length * 0.5f);
    GameObject* g = TriggerBox("Brakezone " + std::to_string(i + 1), &zones->transform(), s, route.Facing(s), {s.width + 2, 6, m.length});
    g->AddComponent<Brakezone>()->targetSpeed = m.targetSpeed;
  }
  auto* nitros = GameObject::Create("NitroTriggers", &trackObject->transform());
  for (size_t i = 0; i < track.nitroTriggers.size(); ++i) {
    Section s = route.At(track.finishDistance + track.nitroTriggers[i].distance);
    TriggerBox("NitroTrigger " + std::to_string(i + 1), &nitros->transform(), s, route.Facing(s), {s.width + 2, 6, 3})->tag("NitroTrigger");
  }

  // Trackside posts the replay's cinematic camera films from, alternating
  // sides, a little above the barriers.
  auto* posts = GameObject::Create("CinematicCameraPositions", &trackObject->transform());
  int postCount = std::max(4, static_cast<int>(length / 70));
  for (int i = 0; i < postCount; ++i) {
    Section s = route.At(length * float(i) / float(postCount));
    float side = i % 2 ? 1.0f : -1.0f;
    auto* post = GameObject::Create("CameraPosition " + std::to_string(i + 1), &posts->transform());
    // Six units outside the road edge, clear of the barrier blocks, which are one unit thick.
    post->transform().position(s.centre + s.right * side * (s.width / 2 + 6) + Vector3{0, 4, 0});
  }

  GameObject::Create("Skidmarks")->AddComponent<Skidmark>()->skidmarksMaterial = Color{0.05f, 0.05f, 0.05f, 0.8f};
  auto* surfaces = GameObject::Create("SurfaceManager")->AddComponent<SurfaceManager>();
  // These entries must hold the same material objects that were put on the road and ground
  // colliders above. The barrier material has no entry.
  PhysicMaterialSurface road_{"Asphalt", SurfaceType::OnRoad, asphalt, {}, {}, true};
  PhysicMaterialSurface grass_{"Grass", SurfaceType::OffRoad, grass, {}, {}, false};
  surfaces->physicMaterialSurface = {road_, grass_};
}

bool BuildRaceTrackFile(const std::string& name) {
  TrackData track;
  std::string error;
  // The whole file is parsed and checked before any object is created, so a refused track leaves
  // the scene as it was.
  if (!LoadTrackFile(name, track, error)) {
    Log::Error("Track not built: " + error);
    return false;
  }
  BuildRaceTrack(track);
  return true;
}
