#include "platform/Random.h"

#include <cmath>

namespace kick::Random {

namespace {

// xorshift128: tiny state, fast, good enough for gameplay dice.
constexpr uint32_t kDefaultSeed = 0x1234567u;

State Seeded(uint32_t seed) {
  // Spread the seed over the four words the way a classic linear
  // congruential initialiser does, so nearby seeds give unrelated streams.
  State s;
  s.s0 = seed;
  s.s1 = s.s0 * 1812433253u + 1u;
  s.s2 = s.s1 * 1812433253u + 1u;
  s.s3 = s.s2 * 1812433253u + 1u;
  if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) s.s3 = 1;
  return s;
}

State& Current() {
  static State state = Seeded(kDefaultSeed);
  return state;
}

uint32_t Next() {
  State& s = Current();
  uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

// Uniform in [-1, 1].
float Signed() { return Value() * 2.0f - 1.0f; }

}  // namespace

void InitState(uint32_t seed) { Current() = Seeded(seed); }

State GetState() { return Current(); }

void SetState(State state) {
  if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) state = Seeded(kDefaultSeed);
  Current() = state;
}

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  uint64_t pick = (uint64_t(Next()) * span) >> 32;
  return int(int64_t(minInclusive) + int64_t(pick));
}

float Range(float minInclusive, float maxInclusive) {
  float t = Value();
  float r = minInclusive + (maxInclusive - minInclusive) * t;
  // Guard the ends against rounding so the range really is inclusive and closed.
  float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  if (r < lo) r = lo;
  if (r > hi) r = hi;
  return r;
}

float Value() {
  // 23 random bits over 2^23 - 1: both 0 and 1 can come up.
  return float(Next() >> 9) / 8388607.0f;
}

Vector3 InsideUnitSphere() {
  for (;;) {
    Vector3 p{Signed(), Signed(), Signed()};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 InsideUnitCircle() {
  for (;;) {
    Vector2 p{Signed(), Signed()};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 OnUnitSphere() {
  // Uniform height and longitude give a uniform surface (Archimedes).
  float z = Signed();
  float longitude = Value() * 6.28318530717958f;
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(longitude), r * std::sin(longitude), z};
}

Quaternion RotationUniform() {
  // Shoemake's method: three uniforms to a uniform unit quaternion.
  float u1 = Value(), u2 = Value() * 6.28318530717958f, u3 = Value() * 6.28318530717958f;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

}  // namespace kick::Random
