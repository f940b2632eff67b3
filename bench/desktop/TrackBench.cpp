/*
 * Builds two fixed scenes out of primitives, so a run needs no track model. Every placement on the
 * circuit goes through an angle in radians and a sideways offset, which OnTrack turns into a
 * position and HeadingAt into a yaw. The bikes only advance their angle each frame and hand their
 * tyre marks to one shared SkidmarkController, while the camera reads those angles to stay behind
 * the last bike.
 */
#include "bench/desktop/TrackBench.h"

#include <cmath>
#include <vector>

#include "bike/SkidmarkController.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace kick::bench {

namespace {

// Radius of the road's centre line. Dividing a length by it gives an angle: 9 / 120 = 0.075 rad.
constexpr float kTrackRadius = 120;
constexpr int kBikes = 10;

// A positive lateral lies outside the centre line, a negative one inside. Angle 0 is on the +x
// axis and growing angles move towards +z.
Vector3 OnTrack(float angle, float lateral) {
  const float r = kTrackRadius + lateral;
  return {std::cos(angle) * r, 0, std::sin(angle) * r};
}

// Heading along the track (counter-clockwise seen from above), in degrees about y.
float HeadingAt(float angle) { return -angle * Mathf::Rad2Deg; }

// With a null parent, as for barriers and trees, the local placement is the world placement.
void Shape(const char* name, Transform* parent, PrimitiveType shape, Color color, Vector3 pos, Vector3 scale,
           Vector3 euler = Vector3::Zero()) {
  auto* g = GameObject::Create(name, parent);
  g->transform().localPosition(pos);
  g->transform().localEulerAngles(euler);
  g->transform().localScale(scale);
  g->AddComponent<MeshRenderer>(shape, color);
}

// The very plume the free-ride bike's rear tyre leaves while it slides (its
// template), kept playing.
ParticleSystem* TyreSmoke(Transform* wheel) {
  // A missing template or one without a ParticleSystem gives null, and the bike then rides without
  // smoke.
  GameObject* g = Instantiate(Templates::Find("RivoTireSmoke"), wheel);
  auto* ps = g ? g->GetComponent<ParticleSystem>() : nullptr;
  if (ps) ps->Play();
  return ps;
}

// Rides its bike round the track, sliding, and lays a mark behind it.
class BenchRider : public Behaviour {
 public:
  // The angle is in radians and is never wrapped at a full lap, which PackCamera relies on to
  // compare riders.
  float angle = 0, lateral = 0, speed = 22;
  SkidmarkController* marks = nullptr;
  int lastMark = -1;

 protected:
  void Update() override {
    // Dividing by the bike's own radius keeps its ground speed equal to speed on either side: at
    // lateral 1.6 it turns 22 / 121.6 = 0.18 rad/s.
    angle += speed / (kTrackRadius + lateral) * Time::deltaTime();
    transform().position(OnTrack(angle, lateral));
    transform().eulerAngles({0, HeadingAt(angle), 0});
    // 0.006 rad is about 0.7 m back, under the rear wheel. The returned index goes into the next
    // call as the previous mark, so it has to be kept between frames.
    if (marks) lastMark = marks->AddSkidMark(OnTrack(angle - 0.006f, lateral), Vector3::Up(), 0.8f, lastMark);
  }
};

// A chase camera behind the pack, looking along the track at it.
class PackCamera : public Behaviour {
 public:
  std::vector<BenchRider*> riders;

 protected:
  void LateUpdate() override {
    // The list must hold at least one rider, since front() on an empty vector is undefined.
    float last = riders.front()->angle;
    for (auto* r : riders) last = std::min(last, r->angle);
    const float behind = last - 9.0f / kTrackRadius;
    transform().position(OnTrack(behind, 0) + Vector3{0, 3.2f, 0});
    // Yaw falls as the angle grows, so the extra -6 degrees turns the view into the bend, by as
    // much as the track turns in about 12.6 m.
    transform().eulerAngles({9, HeadingAt(behind) - 6, 0});
  }
};

// Shared by both scenes. The reset comes first because it would otherwise undo the fog set here.
void TrackSettings() {
  RenderSettings::Reset();
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Exponential;
  RenderSettings::fogDensity = 0.003f;
  RenderSettings::fogColor = {0.72f, 0.8f, 0.9f, 1};
  auto* sun = GameObject::Create("Sun");
  sun->transform().eulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
}

void BuildTrackBench() {
  TrackSettings();
  auto* ground = GameObject::Create("Ground");
  ground->transform().localScale({40, 1, 40});
  auto* g = ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, Color{0.36f, 0.55f, 0.3f, 1});
  g->surface = Surface::Grass;
  g->castShadows = false;  // flat: it only receives them, as the game's grounds do
  // The road, the barriers along its outer edge and trees beyond.
  constexpr int kSegments = 96;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 2 * Mathf::PI * static_cast<float>(i) / kSegments;
    // The arc per segment is 7.85 m; the extra 0.3 m makes neighbouring slabs overlap along the
    // centre line.
    const float len = 2 * Mathf::PI * kTrackRadius / kSegments + 0.3f;
    auto* road = GameObject::Create("Road");
    road->transform().position(OnTrack(a, 0) + Vector3{0, 0.004f, 0});
    road->transform().eulerAngles({0, HeadingAt(a), 0});
    road->transform().localScale({14, 0.008f, len});
    auto* r = road->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.4f, 0.4f, 0.42f, 1});
    r->surface = Surface::Asphalt;
    r->overlay = true;
    for (int k = 0; k < 3; ++k) {
      // Three barriers per segment stand about 2.8 m apart at radius 128, so the 2.6 m boxes leave
      // small gaps.
      const float b = a + (2 * Mathf::PI / kSegments) * static_cast<float>(k) / 3;
      Shape("Barrier", nullptr, PrimitiveType::Box, k % 2 ? Color{0.9f, 0.9f, 0.9f, 1} : Color{0.8f, 0.1f, 0.1f, 1},
            OnTrack(b, 8) + Vector3{0, 0.5f, 0}, {0.4f, 1, 2.6f}, {0, HeadingAt(b), 0});
    }
    if (i % 2 == 0) {
      // Since i is even, i % 5 runs 0, 2, 4, 1, 3, which sets the trees 16, 22, 28, 19 and 25 m
      // out.
      const Vector3 at = OnTrack(a + 0.01f, 16 + static_cast<float>(i % 5) * 3);
      Shape("Trunk", nullptr, PrimitiveType::Cylinder, {0.35f, 0.25f, 0.15f, 1}, at + Vector3{0, 1.5f, 0}, {0.5f, 1.5f, 0.5f});
      Shape("Crown", nullptr, PrimitiveType::Sphere, {0.15f, 0.4f, 0.15f, 1}, at + Vector3{0, 4.2f, 0}, {3.2f, 3.6f, 3.2f});
    }
  }
  // The ring of skid marks, full before the first frame: a long black-rubber
  // line round the track, as after a few laps of racing.
  auto* marks = GameObject::Create("Skidmarks")->AddComponent<SkidmarkController>();
  // Each lane chains its own marks, so it needs its own last index; -1 means there is no earlier
  // mark.
  int last[4] = {-1, -1, -1, -1};
  for (int i = 0; i < SkidmarkController::MAX_SKID_MARKS; ++i) {
    const int lane = i % 4;
    // The integer division gives four successive marks the same angle, one per lane, and then
    // steps 0.7 m on. The lanes lie at -1.65, -0.55, 0.55 and 1.65.
    const float a = static_cast<float>(i / 4) * 0.7f / kTrackRadius;
    last[lane] = marks->AddSkidMark(OnTrack(a, static_cast<float>(lane) * 1.1f - 1.65f), Vector3::Up(),
                                    0.4f + 0.15f * static_cast<float>(i % 5), last[lane]);
  }
  std::vector<BenchRider*> riders;
  for (int i = 0; i < kBikes; ++i) {
    auto* bike = GameObject::Create("Bike");
    auto* rider = bike->AddComponent<BenchRider>();
    // Bikes start in rows of two, 5 m apart: bikes 0 and 1 at 0.3 rad, bikes 8 and 9 at 0.3 - 20 /
    // 120 = 0.133 rad.
    rider->angle = 0.3f - static_cast<float>(i / 2) * 5.0f / kTrackRadius;
    rider->lateral = (i % 2 ? 1.6f : -1.6f);
    rider->speed = 22 + static_cast<float>(i % 3) * 0.2f;
    rider->marks = marks;
    Transform* t = &bike->transform();
    const Color paint{0.2f + 0.07f * static_cast<float>(i), 0.3f, 0.9f - 0.07f * static_cast<float>(i), 1};
    Shape("Body", t, PrimitiveType::Box, paint, {0, 0.7f, 0}, {0.35f, 0.5f, 1.5f});
    Shape("FrontWheel", t, PrimitiveType::Cylinder, {0.1f, 0.1f, 0.1f, 1}, {0, 0.33f, 0.7f}, {0.66f, 0.06f, 0.66f}, {0, 0, 90});
    Shape("RearWheel", t, PrimitiveType::Cylinder, {0.1f, 0.1f, 0.1f, 1}, {0, 0.33f, -0.7f}, {0.66f, 0.06f, 0.66f}, {0, 0, 90});
    Shape("Rider", t, PrimitiveType::Capsule, {0.2f, 0.2f, 0.25f, 1}, {0, 1.3f, -0.1f}, {0.4f, 0.45f, 0.4f}, {20, 0, 0});
    Shape("Helmet", t, PrimitiveType::Sphere, paint, {0, 1.85f, 0.1f}, {0.32f, 0.32f, 0.32f});
    auto* wheel = GameObject::Create("SmokePoint", t);
    wheel->transform().localPosition({0, 0.2f, -0.9f});
    // Points the z axis backwards and 20 degrees upwards.
    wheel->transform().localEulerAngles({-160, 0, 0});
    TyreSmoke(&wheel->transform());
    riders.push_back(rider);
  }
  auto* cam = GameObject::Create("Main Camera");
  cam->tag("MainCamera");
  cam->AddComponent<Camera>();
  // Assigned once the list is complete. These are plain pointers, so the bikes must live as long
  // as the camera uses them.
  cam->AddComponent<PackCamera>()->riders = riders;
}

// 2000 particles, each several metres across, filling the view.
void BuildParticleWall() {
  TrackSettings();
  auto* ground = GameObject::Create("Ground");
  ground->transform().localScale({40, 1, 40});
  ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, Color{0.36f, 0.55f, 0.3f, 1});
  auto* cam = GameObject::Create("Main Camera");
  cam->tag("MainCamera");
  cam->transform().position({0, 3, -12});
  cam->AddComponent<Camera>();
  auto* g = GameObject::Create("Wall");
  g->transform().position({0, 3, 0});
  auto* ps = g->AddComponent<ParticleSystem>();
  // Emission comes from the single Emit call below, which needs maxParticles raised first. With no
  // speed and a lifetime of 1e6 seconds the particles neither drift nor expire during a run, so
  // the load stays even.
  ps->playOnAwake = false;
  ps->maxParticles = 2000;
  ps->startLifetime = 1e6f;
  ps->startSpeed = 0;
  ps->startSize = 4;
  ps->shapeRadius = 6;
  ps->startColor = {0.85f, 0.85f, 0.85f, 0.3f};
  ps->Emit(2000);
}

}  // namespace

// FrameBench calls this whichever scene it measures, so both names also work with --leave-to.
void RegisterTrackBenchScenes() {
  SceneManager::Register("TrackBench", BuildTrackBench);
  SceneManager::Register("ParticleWall", BuildParticleWall);
}

}  // namespace kick::bench
