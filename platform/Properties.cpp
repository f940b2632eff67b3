/*
 * Turns a component's fields into text and puts them back to their defaults, working from its
 * property table. Describe and Defaults both format through Property::Text, which reads a value
 * with `get` and picks its form by `type` and `shown`. Defaults and ResetToDefaults read from a
 * temporary component that `fresh_` makes on each call.
 */
#include "platform/Properties.h"

#include "platform/Component.h"
#include "platform/Format.h"

namespace kick {

namespace {

std::string Number(float v, PropertyShown shown, int digits) {
  switch (shown) {
    case PropertyShown::Fixed:
    case PropertyShown::Bracketed:
    case PropertyShown::BracketSpaced: return FormatFixed(v, digits);
    case PropertyShown::General: return FormatGeneral(v);
    // Here `digits` counts characters, sign and point included, and nothing is rounded: 12.345678
    // cut to 4 reads 12.3.
    case PropertyShown::Cut: return std::to_string(v).substr(0, size_t(digits));
    default: return std::to_string(v);
  }
}

}  // namespace

std::string Property::Text(const Component& c) const {
  const PropertyValue v = get(c);
  switch (type) {
    case PropertyType::Bool: {
      const bool b = std::get<bool>(v);
      if (shown == PropertyShown::Digit) return b ? "1" : "0";
      return b ? "true" : "false";
    }
    case PropertyType::Int: return std::to_string(std::get<int64_t>(v));
    case PropertyType::Enum: {
      const int64_t i = std::get<int64_t>(v);
      // A value without a name reads as its number: with two names, 1 gives the second and 5 gives
      // "5".
      return i >= 0 && size_t(i) < names.size() ? names[size_t(i)] : std::to_string(i);
    }
    case PropertyType::Float: return Number(std::get<float>(v), shown, digits);
    case PropertyType::Vector3: {
      const Vector3 p = std::get<Vector3>(v);
      const char* sep = shown == PropertyShown::BracketSpaced ? ", " : ",";
      std::string s = Number(p.x, shown, digits) + sep + Number(p.y, shown, digits) + sep + Number(p.z, shown, digits);
      return shown == PropertyShown::Bracketed || shown == PropertyShown::BracketSpaced ? "(" + s + ")" : s;
    }
    case PropertyType::Text: {
      const std::string& s = std::get<std::string>(v);
      if (shown == PropertyShown::Quoted) return "\"" + s + "\"";
      if (shown == PropertyShown::OrDash && s.empty()) return "-";
      return s;
    }
  }
  return {};
}

// The first entry wins if a name occurs twice. The pointer is into the table's own vector, so it
// must not outlive the table.
const Property* PropertyTable::Find(const std::string& name) const {
  for (const Property& p : properties_)
    if (!p.name.empty() && p.name == name) return &p;
  return nullptr;
}

std::string PropertyTable::Describe(const Component& c) const {
  std::string out;
  for (const Property& p : properties_) {
    if (p.when && !p.when(c)) continue;
    if (!out.empty()) out += ' ';
    if (!p.name.empty()) out += p.name + "=";
    out += p.Text(c);
  }
  return out;
}

// `when` is not asked here, so a field that Describe would leave out is still listed.
std::string PropertyTable::Defaults() const {
  if (!fresh_) return {};
  std::unique_ptr<Component> probe = fresh_();
  std::string out;
  for (const Property& p : properties_) {
    if (!p.settable()) continue;
    if (!out.empty()) out += ' ';
    out += p.name + "=" + p.Text(*probe);
  }
  return out;
}

bool PropertyTable::ResetToDefaults(Component& c) const {
  if (!fresh_) return false;
  std::unique_ptr<Component> probe = fresh_();
  // Values go from `get` to `set` without a check against `min` and `max`. Entries without `set`
  // are skipped because calling an empty std::function throws.
  for (const Property& p : properties_)
    if (p.settable()) p.set(c, p.get(*probe));
  return true;
}

}  // namespace kick
