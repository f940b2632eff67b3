/*
 * Checks the members of a JSON object against a property table and then sets the matching fields
 * of a component. ReadProperties looks up each member's name, and ValueOf turns its JSON value
 * into the variant alternative that the property's type calls for, or gives a reason for refusing
 * it. Accepted values wait in a list until the last member has passed, and only then do the
 * setters run.
 */
#include "platform/PropertyReader.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Properties.h"

namespace kick {

namespace {

// %g keeps six significant digits, so the default upper limit of a number reads 1e+06.
std::string Figure(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The member's value for `p`, or the reason it cannot be one.
bool ValueOf(const Json& m, const Property& p, PropertyValue& out, std::string& why) {
  const std::string range = "must lie within " + Figure(p.min) + " ... " + Figure(p.max);
  switch (p.type) {
    case PropertyType::Bool:
      if (!m.IsBool()) return why = "expected true or false", false;
      out = m.AsBool();
      return true;
    case PropertyType::Int: {
      if (!m.IsInteger()) return why = "expected a whole number", false;
      const std::optional<int64_t> i = m.AsInteger();
      const double v = i ? double(*i) : m.AsDouble();
      // The limits start out no wider than the field's integer type, so 300 for a uint8_t field
      // stops here instead of wrapping in the setter's cast. A Range wider than the type would
      // lose that protection.
      if (!i || v < p.min || v > p.max) return why = range, false;
      out = *i;
      return true;
    }
    case PropertyType::Float: {
      if (!m.IsNumber()) return why = "expected a number", false;
      const double v = m.AsDouble();
      // NaN compares false with both limits, so the range test below would let it through.
      if (!std::isfinite(v)) return why = "expected a finite number", false;
      if (v < p.min || v > p.max) return why = range, false;
      out = float(v);
      return true;
    }
    case PropertyType::Text: {
      if (!m.IsString()) return why = "expected a text", false;
      std::string s = m.AsString();
      if (double(s.size()) > p.max) return why = "longer than " + Figure(p.max) + " characters", false;
      out = std::move(s);
      return true;
    }
    case PropertyType::Vector3: {
      if (!m.IsArray() || m.size() != 3) return why = "expected an array of 3 numbers", false;
      float v[3];
      for (size_t i = 0; i < 3; ++i) {
        if (!m[i].IsNumber()) return why = "expected an array of 3 numbers", false;
        const double d = m[i].AsDouble();
        if (!std::isfinite(d)) return why = "expected finite numbers", false;
        if (d < p.min || d > p.max) return why = "each number " + range, false;
        v[i] = float(d);
      }
      out = Vector3{v[0], v[1], v[2]};
      return true;
    }
    case PropertyType::Enum: {
      // Lists the names for the error text: three of them read "a", "b" or "c".
      std::string expected;
      for (size_t i = 0; i < p.names.size(); ++i)
        expected += (i == 0 ? "" : i + 1 == p.names.size() ? " or " : ", ") + ("\"" + p.names[i] + "\"");
      if (!m.IsString()) return why = "expected " + expected, false;
      const std::string s = m.AsString();
      // The position in `names` is the enum's value, as in Property::Text, so the names must
      // follow the enum's values from 0 without gaps. The match is exact, case included.
      for (size_t i = 0; i < p.names.size(); ++i)
        if (p.names[i] == s) return out = int64_t(i), true;
      return why = "expected " + expected, false;
    }
  }
  return why = "cannot be read", false;
}

}  // namespace

bool ReadProperties(const Json& object, const PropertyTable& table, Component& c, const std::string& file,
                    const std::string& field, std::string& error) {
  auto fail = [&](const std::string& name, const std::string& why) {
    // With field "riders[2]" and name "speed" the place reads riders[2].speed; if either is empty,
    // the other stands alone without the dot.
    error = file + ": " + (field.empty() ? name : name.empty() ? field : field + "." + name) + ": " + why;
    return false;
  };
  if (!object.IsObject()) return fail("", "expected an object");
  // Everything is checked before anything is set.
  std::vector<std::pair<const Property*, PropertyValue>> values;
  for (const auto& [name, value] : object.Members()) {
    const Property* p = table.Find(name);
    if (!p) return fail(name, "no such field");
    if (!p->settable()) return fail(name, "is shown, not set");
    PropertyValue v;
    std::string why;
    if (!ValueOf(value, *p, v, why)) return fail(name, why);
    values.emplace_back(p, std::move(v));
  }
  // ValueOf has stored the alternative that fits each property's type, which is what the std::get
  // in the setter relies on.
  for (auto& [p, v] : values) p->set(c, v);
  return true;
}

bool ReadProperties(const Json& object, Component& c, const std::string& file, const std::string& field,
                    std::string& error) {
  const PropertyTable* table = c.Properties();
  if (!table) {
    error = file + ": " + field + ": " + c.TypeName() + " has no fields to set";
    return false;
  }
  return ReadProperties(object, *table, c, file, field, error);
}

}  // namespace kick
