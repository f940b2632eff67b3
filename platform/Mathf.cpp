#include "platform/Mathf.h"

#include <array>
#include <cstdint>

namespace kick::Mathf {

float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0;
  return Clamp01((value - a) / (b - a));
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Repeat(float t, float length) {
  float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length (t a hair below a multiple of it).
  if (r >= length) r = 0;
  return Clamp(r, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  if (!(deltaTime > 0)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Cheap, accurate stand-in for exp(-x) over the range a frame can produce.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;

  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Arrived or passed: settle on the target rather than swing back.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0;
  }
  return output;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

namespace {

double RoundHalfEven(double v) {
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

int SaturatingInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}

}  // namespace

float Round(float f) {
  if (!std::isfinite(f)) return f;
  return float(RoundHalfEven(f));
}

int RoundToInt(float f) { return SaturatingInt(std::isfinite(f) ? RoundHalfEven(f) : f); }

int FloorToInt(float f) { return SaturatingInt(std::floor(double(f))); }

int CeilToInt(float f) { return SaturatingInt(std::ceil(double(f))); }

double RoundToDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals < 0) decimals = 0;
  if (decimals > 15) return value;
  double scale = std::pow(10.0, decimals);
  double scaled = value * scale;
  if (std::fabs(scaled) >= 4503599627370496.0) return value;  // already whole at this scale
  return RoundHalfEven(scaled) / scale;
}

// ---- Noise ----
//
// Gradient noise on the integer lattice: each corner holds a pseudo-random
// gradient, the value is the faded blend of the corners' dot products. The
// permutation is our own fixed shuffle, so the same input gives the same
// output on every run and every machine.

namespace {

std::array<uint8_t, 512> MakePermutation() {
  std::array<uint8_t, 512> p{};
  for (int i = 0; i < 256; ++i) p[i] = uint8_t(i);
  uint32_t state = 0x4B1C5EEDu;
  for (int i = 255; i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    int j = int((uint64_t(state >> 8) * uint64_t(i + 1)) >> 24);
    uint8_t t = p[i];
    p[i] = p[j];
    p[j] = t;
  }
  for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
  return p;
}

const std::array<uint8_t, 512>& Permutation() {
  static const std::array<uint8_t, 512> p = MakePermutation();
  return p;
}

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Eight gradients: the axes and the diagonals.
double Gradient(int hash, double x, double y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const auto& p = Permutation();
  double fx = std::floor(double(x));
  double fy = std::floor(double(y));
  double dx = double(x) - fx;
  double dy = double(y) - fy;
  // Wrap the lattice cell into the table; fmod keeps huge inputs defined.
  int ix = int(std::fmod(fx, 256.0));
  int iy = int(std::fmod(fy, 256.0));
  if (ix < 0) ix += 256;
  if (iy < 0) iy += 256;

  int aa = p[p[ix] + iy], ab = p[p[ix] + iy + 1];
  int ba = p[p[ix + 1] + iy], bb = p[p[ix + 1] + iy + 1];

  double u = Fade(dx), v = Fade(dy);
  double x1 = Gradient(aa, dx, dy) + (Gradient(ba, dx - 1, dy) - Gradient(aa, dx, dy)) * u;
  double x2 = Gradient(ab, dx, dy - 1) + (Gradient(bb, dx - 1, dy - 1) - Gradient(ab, dx, dy - 1)) * u;
  double n = x1 + (x2 - x1) * v;  // within [-1, 1] for these gradients
  return Clamp(float(0.5 + 0.5 * n), 0.0f, 1.0f);
}

}  // namespace kick::Mathf
