// The free-ride bike's handling in figures (what tests/bike/BikeHandlingTest
// bounds): the most a held full turn pulls sideways from 20 to 80 m/s, what
// a 0.2 s tap turns at 28 m/s, what a held turn from 40 m/s keeps of its
// speed in 2 s, where the gears shift, when top speed comes, and the
// burnout donut's rate. One run; the figures are the counters.
// Run alone with --benchmark_filter=BM_BikeHandlingFigures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bike/RivoBikeController.h"
#include "content/BikeContent.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace kick;

namespace {

// Each scenario builds a fresh Ride, presses keys through the global Input state, steps the engine
// and writes its result into a counter. Turns are judged by the body's velocity, the donut by the
// way the Rotator faces. Since key state outlives a Ride, it is cleared when one is built and
// again when it ends.
constexpr float kFps = 60;

struct Ride {
  explicit Ride(Vector3 at = {0, 0.4f, -1400}) {
    Physics::ResetSettings();
    Input::Reset();
    RegisterBikeContent();
    testground::FlatGround(1500, 50);
    bike = testground::SpawnRivoBike(at, 0)->GetComponent<RivoBikeController>();
    engine.StepSeconds(1, kFps);
  }
  ~Ride() { Input::Reset(); }
  Rigidbody& Body() const { return *bike->bikeReferences.BikeRb; }
  float Yaw() const {
    Vector3 f = bike->bikeReferences.Rotator->forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  }
  static float Course(Vector3 v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }
  // W stays held after this returns, so a coasting run has to release it. The assignment replaces
  // the whole velocity, vertical part included.
  void At(float speed) {
    Input::SetKey(KeyCode::W, true);
    Body().velocity({0, 0, speed});
    engine.StepFrames(3, kFps);
  }
  Engine engine;
  RivoBikeController* bike = nullptr;
};

// Compares velocities 0.1 s apart and removes the part of the change along the starting direction,
// so speeding up or braking does not count. From (0, 0, 20) to (2, 0, 19) the change is (2, 0,
// -1), the sideways part (2, 0, 0), and the pull 20 m/s².
float MostSidewaysPull(Ride& ride, float seconds) {
  float most = 0;
  for (float t = 0; t < seconds; t += 0.1f) {
    Vector3 v0 = ride.Body().velocity();
    ride.engine.StepSeconds(0.1f, kFps);
    Vector3 v1 = ride.Body().velocity();
    // Without this, bobbing up and down would count as sideways pull.
    v0.y = v1.y = 0;
    Vector3 dir = v0.Normalized(), change = v1 - v0;
    most = std::max(most, (change - dir * Vector3::Dot(change, dir)).Magnitude() / 0.1f);
  }
  return most;
}

void BM_BikeHandlingFigures(benchmark::State& state) {
  Log::SetEnabled(false);
  for (auto _ : state) {
    for (float speed : {20.0f, 40.0f, 60.0f, 80.0f}) {
      Ride ride;
      ride.At(speed);
      Input::SetKey(KeyCode::D, true);
      state.counters["held turn g at " + FormatFixed(speed, 0)] = MostSidewaysPull(ride, 4) / 9.81f;
    }
    {
      Ride ride;
      ride.At(28);
      float course = Ride::Course(ride.Body().velocity());
      Input::SetKey(KeyCode::D, true);
      ride.engine.StepSeconds(0.2f, kFps);
      Input::SetKey(KeyCode::D, false);
      // The bike rides on after D is released, so the figure includes whatever turn follows the
      // tap.
      ride.engine.StepSeconds(1, kFps);
      state.counters["tap at 28 deg"] = Mathf::DeltaAngle(course, Ride::Course(ride.Body().velocity()));
    }
    for (bool throttle : {true, false}) {
      Ride ride;
      ride.At(40);
      Input::SetKey(KeyCode::W, throttle);
      Input::SetKey(KeyCode::D, true);
      ride.engine.StepSeconds(2, kFps);
      state.counters[throttle ? "held turn from 40, throttle" : "held turn from 40, coasting"] =
          ride.Body().velocity().Magnitude();
    }
    {
      Ride ride({0, 0.4f, -1450});
      std::vector<float> shifts;
      // Added after Ride's settling second, so gear changes during it are not recorded.
      ride.bike->bikeEvents.OnGearChange.AddListener(
          [&] { shifts.push_back(ride.bike->localBikeVelocity().Magnitude()); });
      Input::SetKey(KeyCode::W, true);
      float top = -1;
      // Gives up after 1500 frames, leaving top at -1.
      for (int i = 0; i < 25 * int(kFps) && top < 0; ++i) {
        ride.engine.StepFrames(1, kFps);
        if (ride.bike->localBikeVelocity().Magnitude() > ride.bike->bikeSettings.maxSpeed - 0.5f) top = float(i) / kFps;
      }
      // Labels follow the order of the events, not the gear itself: shifts[0] becomes "gear 2 at".
      for (size_t i = 0; i < shifts.size(); ++i) state.counters["gear " + std::to_string(i + 2) + " at"] = shifts[i];
      state.counters["top speed after s"] = top;
    }
    {
      Ride ride;
      Input::SetKey(KeyCode::W, true);
      Input::SetKey(KeyCode::S, true);
      ride.engine.StepSeconds(1, kFps);
      Input::SetKey(KeyCode::D, true);
      ride.engine.StepSeconds(1, kFps);
      // Read after D has been held for a second, which keeps the spin-up out of the rate.
      float yaw = ride.Yaw();
      ride.engine.StepSeconds(2, kFps);
      state.counters["donut deg/s"] = Mathf::DeltaAngle(yaw, ride.Yaw()) / 2;
    }
  }
  Log::SetEnabled(true);
}
BENCHMARK(BM_BikeHandlingFigures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
