// Random: the engine's one shared random number stream (main thread only).
// Seedable, so a test or a replay can ask for the same numbers again; the
// stream starts from a fixed seed until InitState is called.
// Integer ranges exclude their maximum, float ranges include it.
#pragma once

#include <cstdint>

#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace kick::Random {

struct State {
  uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
};

void InitState(uint32_t seed);
State GetState();
void SetState(State state);  // an all-zero state is replaced by the fixed seed's

// [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
int Range(int minInclusive, int maxExclusive);
// [minInclusive, maxInclusive] (either order: the result lies between the two).
float Range(float minInclusive, float maxInclusive);
float Value();  // [0, 1], both ends included

Vector3 InsideUnitSphere();  // uniform in the ball of radius 1
Vector2 InsideUnitCircle();  // uniform in the disc of radius 1
Vector3 OnUnitSphere();      // uniform on the sphere surface
Quaternion RotationUniform();

}  // namespace kick::Random
