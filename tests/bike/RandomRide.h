// A seeded random ride on "TestGround": the bike is put down on open ground
// somewhere near the ramp, the slope or the wall, heading roughly at it, and ridden for ten
// seconds with the keys pressed and released at random; then it is left
// alone for three. A bike that is then off its wheels (resting on its body,
// or with its heading frame tipped away from the ground under it) gets what
// a player would try, throttle and then brake; if it is still off its wheels
// it is stuck for good. The bike tests ride a few seeds; the bench
// rides a few hundred (bench/BikeRideCampaignBench.cpp).
#pragma once

#include <cmath>
#include <random>
#include <string>

#include "bike/RivoBikeController.h"
#include "content/BikeContent.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace bikerides {

struct RideResult {
  bool stuck = false;
  std::string why;       // what was wrong, for the report
  kick::Vector3 where;   // the bike at the end
  float tilt = 0;        // degrees between the heading frame's up and the ground under it
  bool recovered = false;  // off its wheels after the ride, back on them with a key
};

inline bool IsStuck(const RivoBikeController& bike, RideResult& r) {
  const kick::Transform& rot = *bike.bikeReferences.Rotator;
  r.where = bike.transform().position();
  r.tilt = kick::Vector3::Angle(rot.up(), bike.groundNormal);
  if (!bike.frontWheelIsGrounded && !bike.rearWheelIsGrounded) {
    // In the air is fine while it falls; at rest it lies on its body.
    if (std::fabs(bike.bikeReferences.BikeRb->velocity().y) < 0.05f) r.why = "resting with both wheels in the air";
  } else if (r.tilt > 30) {
    r.why = "heading frame " + kick::FormatFixed(r.tilt, 0) + " degrees off the ground";
  }
  r.stuck = !r.why.empty();
  return r.stuck;
}

// One ride; `engine` is fresh. Headless at 60 frames a second.
inline RideResult Ride(kick::Engine& engine, unsigned seed) {
  using namespace kick;
  constexpr float kFps = 60;
  std::mt19937 rng(seed);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  auto chance = [&](float p) { return uniform(0, 1) < p; };

  Physics::ResetSettings();
  Input::Reset();
  RegisterBikeContent();
  SceneManager::LoadScene("TestGround");
  engine.StepFrames(1, kFps);
  auto* bike = FindObjectOfType<RivoBikeController>();
  RideResult result;
  if (!bike) {
    result.stuck = true;
    result.why = "no bike in the scene";
    return result;
  }

  // Somewhere in front of (or beside, or behind) one of the three features.
  static const Vector3 kFeatures[] = {{testground::kRampFoot.x, 0, testground::kRampFoot.z + 4},
                                      {testground::kSlopeFoot.x, 0, testground::kSlopeFoot.z + 20},
                                      {testground::kWallCentre.x, 0, testground::kWallCentre.z}};
  const Vector3 target = kFeatures[rng() % 3];
  // On open ground: not in or on the ramp, the slope or the wall.
  Vector3 start;
  for (int tries = 0; tries < 100; ++tries) {
    const float around = uniform(0, 360) * Mathf::Deg2Rad, distance = uniform(8, 35);
    start = {target.x + std::sin(around) * distance, 0.4f, target.z + std::cos(around) * distance};
    bool open = true;
    for (Vector3 side : {Vector3{0, 0, 0}, Vector3{1.5f, 0, 0}, Vector3{-1.5f, 0, 0}, Vector3{0, 0, 1.5f}, Vector3{0, 0, -1.5f}}) {
      RaycastHit below;
      Vector3 from = start + side + Vector3{0, 30, 0};
      open = open && Physics::Raycast(from, Vector3::Down(), below, 40) && below.collider() &&
             below.collider()->name() == "Ground";
    }
    if (open) break;
  }
  Vector3 toTarget = target - start;
  float yaw = std::atan2(toTarget.x, toTarget.z) * Mathf::Rad2Deg + uniform(-50, 50);
  Rigidbody& rb = *bike->bikeReferences.BikeRb;
  rb.transform().position(start);
  bike->bikeReferences.Rotator->rotation(Quaternion::Euler(0, yaw, 0));
  rb.velocity(Vector3::Zero());
  engine.StepSeconds(0.5f, kFps);

  const KeyCode keys[] = {KeyCode::W, KeyCode::S, KeyCode::Space, KeyCode::A, KeyCode::D, KeyCode::LeftShift};
  const float odds[] = {0.8f, 0.2f, 0.15f, 0.35f, 0.35f, 0.2f};
  for (float t = 0; t < 10;) {
    for (int i = 0; i < 6; ++i) Input::SetKey(keys[i], chance(odds[i]));
    float hold = uniform(0.2f, 1.2f);
    engine.StepSeconds(hold, kFps);
    t += hold;
  }
  for (KeyCode k : keys) Input::SetKey(k, false);
  engine.StepSeconds(3, kFps);
  if (!IsStuck(*bike, result)) return result;
  // Off its wheels: what a player would try, throttle and then brake.
  for (KeyCode k : {KeyCode::W, KeyCode::S}) {
    Input::SetKey(k, true);
    engine.StepSeconds(2, kFps);
    Input::SetKey(k, false);
    engine.StepSeconds(2, kFps);
    result = RideResult{};
    if (!IsStuck(*bike, result)) {
      result.recovered = true;
      return result;
    }
  }
  return result;
}

}  // namespace bikerides
