// Free ride's costs: the rider rig's evaluation per frame, a ragdoll's
// physics step, the skid-mark update, and a whole frame of the free-ride
// scene while riding. BM_FreeRideHour rides one simulated hour (riding,
// slides, crashes, claims, bike switches) and reports the resident memory
// before and after, the skid-mark ring, particles and the collected-star list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bike/BikeSwitcher.h"
#include "bike/RagdollActivator.h"
#include "bike/ResetBike.h"
#include "bike/RivoBikeController.h"
#include "bike/SkidmarkController.h"
#include "content/Content.h"
#include "content/freeride/FreeRide.h"
#include "openworld/FreeRoamingMode_Manager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/RigBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

using namespace kick;

namespace {

constexpr float kFrame = 1.0f / 60;

struct FreeRide {
  std::unique_ptr<Engine> engine;
  BikeSwitcher* switcher = nullptr;
  FreeRoamingMode_Manager* mode = nullptr;
  FreeRide() {
    Prefs::OpenInMemory();
    Input::Reset();
    JobQueue::Clear();
    engine = std::make_unique<Engine>();
    Physics::ResetSettings();
    RegisterContent();
    SceneManager::LoadScene("Mobile Demo Scene");
    engine->StepSeconds(1, 60);
    switcher = FindObjectOfType<BikeSwitcher>();
    mode = FreeRoamingMode_Manager::instance;
  }
  ~FreeRide() {
    Input::Reset();
    engine.reset();
  }
  RivoBikeController* Bike() const { return switcher->GetCurrentBike(); }
};

long ResidentKilobytes() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The active rider's animator and rig, once (one rider is ridden at a time).
void BM_RiderRigEvaluation(benchmark::State& state) {
  FreeRide ride;
  Input::SetKey(KeyCode::W, true);
  ride.engine->StepSeconds(2, 60);
  auto* anim = AnimationSystem::Ensure();
  for (auto _ : state) anim->EvaluateAll(kFrame);
  int rigs = 0;
  for (RigBuilder* r : RigBuilder::All()) rigs += r->isActiveAndEnabled() ? 1 : 0;
  state.counters["rigs"] = rigs;
}
BENCHMARK(BM_RiderRigEvaluation);

// One physics step of the free-ride world with a thrown rider and dummy bike
// tumbling on the ground (Arg 1), against the same world with the bike
// standing instead (Arg 0): the difference is the ragdoll's share.
void BM_RagdollStep(benchmark::State& state) {
  FreeRide ride;
  ride.Bike()->bikeReferences.BikeRb->velocity({0, 0, 15});
  ride.engine->Step(kFrame);
  if (state.range(0)) ride.Bike()->bikeReferences.ragdollActivator->ForceActivateRagdoll();
  ride.engine->StepFrames(3, 60);
  PhysicsWorld& world = PhysicsWorld::Get();
  for (auto _ : state) world.FixedStep(0.02f);
  state.counters["bodies"] = world.simulatedBodyCount();
}
BENCHMARK(BM_RagdollStep)->Arg(0)->Arg(1);

// Two wheels' marks and the mesh's upload flag, as one frame of a slide makes them.
void BM_SkidmarkUpdate(benchmark::State& state) {
  Engine engine;
  auto* marks = GameObject::Create("Marks")->AddComponent<SkidmarkController>();
  engine.Step(kFrame);
  int front = -1, rear = -1;
  float z = 0;
  for (auto _ : state) {
    z += 0.3f;
    front = marks->AddSkidMark({0.1f, 0, z + 1.4f}, Vector3::Up(), 0.8f, front);
    rear = marks->AddSkidMark({0, 0, z}, Vector3::Up(), 0.8f, rear);
    engine.Step(kFrame);
  }
  state.counters["ring"] = SkidmarkController::MAX_SKID_MARKS;
}
BENCHMARK(BM_SkidmarkUpdate);

// A whole headless frame of the free-ride scene at full throttle (physics at
// 50 Hz inside 60 Hz frames, the rider, cameras, stars, UI).
void BM_FreeRideFrame(benchmark::State& state) {
  FreeRide ride;
  Input::SetKey(KeyCode::W, true);
  int frames = 0;
  for (auto _ : state) {
    ride.engine->Step(kFrame);
    if (++frames % 900 == 0) ride.mode->_resetBikeScript->ResetCurrentBike();
  }
}
BENCHMARK(BM_FreeRideFrame);

// One simulated hour of scripted riding: memory must stay flat.
void BM_FreeRideHour(benchmark::State& state) {
  for (auto _ : state) {
    FreeRide ride;
    long before = 0;
    const int frames = 60 * 60 * 60;
    size_t maxParticles = 0, maxCollected = 0;
    for (int f = 0; f < frames; ++f) {
      int t = f % (60 * 40);  // a 40-second lap
      Input::SetKey(KeyCode::W, t < 60 * 25);
      Input::SetKey(KeyCode::D, (t / 120) % 3 == 1 && t > 60 * 8 && t < 60 * 25);  // straight through the stars first
      Input::SetKey(KeyCode::Space, (t / 300) % 4 == 3 && t < 60 * 25);
      if (t == 60 * 39) {
        ride.mode->_resetBikeScript->ResetCurrentBike();
        ride.mode->ReviviePanel->SetActive(false);
      }
      if (f % (60 * 120) == 60 * 119) ride.mode->Reward();  // a claim: the stars come back
      if (f % (60 * 300) == 60 * 299) ride.switcher->SwitchToNextBike();
      ride.engine->Step(kFrame);
      // After ten minutes every kind of thing has happened once (a crash, a claim, each bike).
      if (f == 60 * 600) before = ResidentKilobytes();
      size_t particles = 0;
      for (ParticleSystem* p : ParticleSystem::All()) particles += size_t(p->particleCount());
      maxParticles = std::max(maxParticles, particles);
      maxCollected = std::max(maxCollected, ride.mode->CollectedStarObject.size());
    }
    long after = ResidentKilobytes();
    state.counters["rss_kb_after_10min"] = double(before);
    state.counters["rss_kb_after_60min"] = double(after);
    state.counters["max_particles"] = double(maxParticles);
    state.counters["max_collected_stars"] = double(maxCollected);
    state.counters["objects"] = double(ride.engine->Objects().size());
  }
}
BENCHMARK(BM_FreeRideHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
