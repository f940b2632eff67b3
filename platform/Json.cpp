#include "platform/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kick {

std::optional<Json> ParseJson(std::string_view text) {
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
  // Beyond float range the conversion itself would be undefined; infinity is what it means.
  if (v > std::numeric_limits<float>::max()) out = std::numeric_limits<float>::infinity();
  else if (v < std::numeric_limits<float>::lowest()) out = -std::numeric_limits<float>::infinity();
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
