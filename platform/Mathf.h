// Mathf: the engine's float helpers. Angles in degrees unless a name says
// radians. Rounding to an integer (Round, RoundToInt) goes half to even, the
// engine's rule, so 0.5 -> 0, 1.5 -> 2, 2.5 -> 2. Conversions to int saturate
// at the int range and turn NaN into 0 instead of being undefined.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace kick::Mathf {

constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal): "effectively zero" tests.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline float Abs(float f) { return std::fabs(f); }
inline int Abs(int i) { return i < 0 ? -i : i; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }

// Mixed arguments (Clamp(speed, 0, 1), Max(f, 0)) go through float, as the
// engine's own scripts expect, instead of being an ambiguous call.
template <typename... T>
concept MixedNumbers = (std::is_arithmetic_v<T> && ...) &&
                       !((std::is_same_v<T, float> && ...) || (std::is_same_v<T, int> && ...));

template <typename A, typename B>
  requires MixedNumbers<A, B>
float Min(A a, B b) { return Min(float(a), float(b)); }
template <typename A, typename B>
  requires MixedNumbers<A, B>
float Max(A a, B b) { return Max(float(a), float(b)); }
template <typename A>
  requires MixedNumbers<A>
float Abs(A a) { return Abs(float(a)); }

inline float Sqrt(float f) { return std::sqrt(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float f) { return std::exp(f); }
inline float Log(float f) { return std::log(f); }
inline float Log10(float f) { return std::log10(f); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
template <typename V, typename L, typename H>
  requires MixedNumbers<V, L, H>
float Clamp(V value, L min, H max) { return Clamp(float(value), float(min), float(max)); }

float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // clamped to [0, 1]; 0 when a == b
// a + (shortest signed difference b - a in (-180, 180]) * clamp01(t).
float LerpAngle(float a, float b, float t);

// Returns target when it is within maxDelta, else steps maxDelta toward it.
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Shortest signed difference target - current, folded into (-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);    // wraps t into [0, length)
float PingPong(float t, float length);  // bounces t between 0 and length

// Critically damped spring toward target; velocity is the caller's state.
// Never overshoots; the step is limited to maxSpeed. deltaTime <= 0 changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothStep(float from, float to, float t);  // Hermite ease, t clamped

float Sign(float f);  // 1 for f >= 0 (zero included), else -1
// Equal within a millionth of the larger magnitude (or a few denormals near 0).
bool Approximately(float a, float b);

float Round(float f);  // nearest integer, halves to even
int RoundToInt(float f);  // halves to even
int FloorToInt(float f);
int CeilToInt(float f);
// value rounded to `decimals` fractional digits, halves to even (a label
// showing a slider value with two decimals, a completion percentage).
double RoundToDecimals(double value, int decimals);

// Smooth 2-D gradient noise in [0, 1]; 0.5 at whole-number points. Same
// input, same output, on every run.
float PerlinNoise(float x, float y);

}  // namespace kick::Mathf
