#include "platform/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kick {

namespace {

// Counts nesting outside strings without building anything. For text that
// parses the count is exact; text that fails to parse has built no more
// levels than counted up to its fault.
bool NestedDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
  if (NestedDeeperThan(text, kMaxJsonDepth)) return std::nullopt;
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::detail::error_handler_t::replace);
}

double JsonNumber(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  // to_chars and from_chars ignore the locale, unlike printf and strtod.
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value);
  double number = static_cast<double>(value);
  std::from_chars(text, written.ptr, number);
  return number;
}

const Json* FindMember(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

bool ReadMember(const Json& object, std::string_view name, int& out) {
  const Json* m = FindMember(object, name);
  if (!m) return true;
  if (m->is_number_unsigned()) {
    auto v = m->get<Json::number_unsigned_t>();
    if (v > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (m->is_number_integer()) {
    auto v = m->get<Json::number_integer_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  return false;
}

bool ReadMember(const Json& object, std::string_view name, float& out) {
  const Json* m = FindMember(object, name);
  if (!m) return true;
  if (m->is_null()) {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (!m->is_number()) return false;
  double v = m->get<double>();
  // The shortest text of FLT_MAX (3.4028235e+38) reads as a double just above
  // FLT_MAX; it still rounds to FLT_MAX. Only from halfway to the next power
  // of two on does a number round to infinity. Beyond float range the
  // conversion itself would be undefined, so both ends are handled here.
  constexpr double kMax = std::numeric_limits<float>::max();
  const double roundsToInfinity = kMax + std::ldexp(1.0, 127 - 24);  // FLT_MAX + half its last step
  if (std::isnan(v)) out = std::numeric_limits<float>::quiet_NaN();
  else if (v >= roundsToInfinity) out = std::numeric_limits<float>::infinity();
  else if (v <= -roundsToInfinity) out = -std::numeric_limits<float>::infinity();
  else if (v > kMax) out = std::numeric_limits<float>::max();
  else if (v < -kMax) out = std::numeric_limits<float>::lowest();
  else out = static_cast<float>(v);
  return true;
}

bool ReadMember(const Json& object, std::string_view name, bool& out) {
  const Json* m = FindMember(object, name);
  if (!m) return true;
  if (!m->is_boolean()) return false;
  out = m->get<bool>();
  return true;
}

bool ReadMember(const Json& object, std::string_view name, std::string& out) {
  const Json* m = FindMember(object, name);
  if (!m) return true;
  if (!m->is_string()) return false;
  out = m->get<std::string>();
  return true;
}

}  // namespace kick
