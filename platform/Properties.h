// Properties: a component's fields declared once, as a scene editor's
// inspector reads them: each one's name, type, allowed range and how its
// value reads. The runner's `dump components` text is written from the table
// (Component::Describe), and a level file's reader sets fields by name
// through it (PropertyReader.h), so a field added to the table shows in the
// dump and can be set from a file with no other code. A field's default is
// its member's initialiser in the header; the table reads it from a fresh
// component (`Defaults`) rather than stating it a second time.
//
// The fields stay plain members: the table holds member pointers, or, for
// what a component shows without storing it (a speed from a velocity, a
// text's contents), an accessor that cannot be set. Nothing a frame runs goes
// through the table; only the dump, the readers and an inspector do.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Vector.h"

namespace kick {

class Component;

enum class PropertyType { Bool, Int, Float, Text, Vector3, Enum };

// A value on its way between a field and its text or file.
using PropertyValue = std::variant<bool, int64_t, float, std::string, Vector3>;

// How a value reads in the dump.
enum class PropertyShown {
  Plain,         // bool true/false; int digits; float as std::to_string (six decimals); text as it is
  Fixed,         // float / Vector3 components with `digits` decimals
  General,       // float in its shortest form
  Cut,           // float as std::to_string, cut to `digits` characters
  Digit,         // bool as 1 / 0
  Quoted,        // text in double quotes
  OrDash,        // text, "-" when empty
  Bracketed,     // Vector3 as (x,y,z)
  BracketSpaced  // Vector3 as (x, y, z)
};

struct Property {
  std::string name;  // empty: the value alone is shown (a state word)
  PropertyType type = PropertyType::Text;
  PropertyShown shown = PropertyShown::Plain;
  int digits = 2;
  std::vector<std::string> names;  // an enum's names, by value
  // The range a file may set a number (each component of a Vector3, the
  // length of a text) within.
  double min = -1e6, max = 1e6;
  std::function<PropertyValue(const Component&)> get;
  std::function<void(Component&, const PropertyValue&)> set;  // empty: shown, not stored
  std::function<bool(const Component&)> when;                 // empty: always shown

  bool settable() const { return static_cast<bool>(set); }
  // The value as the dump writes it.
  std::string Text(const Component& c) const;

  // Declaration helpers, chained after Field / Show.
  Property&& Fixed(int decimals) && { shown = PropertyShown::Fixed, digits = decimals; return std::move(*this); }
  Property&& General() && { shown = PropertyShown::General; return std::move(*this); }
  Property&& Cut(int characters) && { shown = PropertyShown::Cut, digits = characters; return std::move(*this); }
  Property&& Digit() && { shown = PropertyShown::Digit; return std::move(*this); }
  Property&& Quoted() && { shown = PropertyShown::Quoted; return std::move(*this); }
  Property&& OrDash() && { shown = PropertyShown::OrDash; return std::move(*this); }
  Property&& Bracketed(int decimals) && { shown = PropertyShown::Bracketed, digits = decimals; return std::move(*this); }
  Property&& BracketSpaced(int decimals) && { shown = PropertyShown::BracketSpaced, digits = decimals; return std::move(*this); }
  Property&& Range(double lo, double hi) && { min = lo, max = hi; return std::move(*this); }
  Property&& Names(std::initializer_list<const char*> list) && {
    names.assign(list.begin(), list.end());
    return std::move(*this);
  }
};

class PropertyTable {
 public:
  PropertyTable(std::initializer_list<Property> properties) : properties_(properties) {}
  // The table of T, whose fresh components give the defaults.
  template <class T>
  static PropertyTable Of(std::initializer_list<Property> properties) {
    PropertyTable t(properties);
    if constexpr (std::is_default_constructible_v<T>) t.fresh_ = [] { return std::unique_ptr<Component>(new T()); };
    return t;
  }

  const std::vector<Property>& properties() const { return properties_; }
  const Property* Find(const std::string& name) const;
  // "name=value ..." of what is shown now, in declaration order.
  std::string Describe(const Component& c) const;
  // Each settable field's value on a fresh component ("name=value ..."),
  // empty when the type cannot be made on its own.
  std::string Defaults() const;
  // Sets every settable field back to its default; false when the type
  // cannot be made on its own.
  bool ResetToDefaults(Component& c) const;

 private:
  std::vector<Property> properties_;
  std::function<std::unique_ptr<Component>()> fresh_;
};

// The declarations of one component type T.
template <class T>
struct Fields {
  // A stored field: bool, any integer, float, std::string, Vector3 or an enum
  // (give its names with .Names).
  template <class M>
  static Property Field(const char* name, M T::*member) {
    Property p = Typed<M>(name);
    p.get = [member](const Component& c) { return ToValue(static_cast<const T&>(c).*member); };
    p.set = [member](Component& c, const PropertyValue& v) { FromValue(v, static_cast<T&>(c).*member); };
    return p;
  }

  // A field the type keeps once for all its components (a static member),
  // shown and set through any of them.
  template <class M>
  static Property Global(const char* name, M* variable) {
    Property p = Typed<M>(name);
    p.get = [variable](const Component&) { return ToValue(*variable); };
    p.set = [variable](Component&, const PropertyValue& v) { FromValue(v, *variable); };
    return p;
  }

  // Something shown but not stored: `read(const T&)` gives a bool, a number,
  // a text or a Vector3.
  template <class F>
  static Property Show(const char* name, F read) {
    using R = std::decay_t<decltype(read(std::declval<const T&>()))>;
    Property p;
    p.name = name;
    if constexpr (std::is_same_v<R, bool>) p.type = PropertyType::Bool;
    else if constexpr (std::is_enum_v<R>) p.type = PropertyType::Enum;
    else if constexpr (std::is_integral_v<R>) p.type = PropertyType::Int;
    else if constexpr (std::is_floating_point_v<R>) p.type = PropertyType::Float;
    else if constexpr (std::is_same_v<R, Vector3>) p.type = PropertyType::Vector3;
    else p.type = PropertyType::Text;
    p.get = [read](const Component& c) { return ToValue(read(static_cast<const T&>(c))); };
    return p;
  }

  // Shown only while `test(const T&)` holds.
  template <class F>
  static Property When(Property p, F test) {
    p.when = [test](const Component& c) { return static_cast<bool>(test(static_cast<const T&>(c))); };
    return p;
  }

 private:
  template <class M>
  static Property Typed(const char* name) {
    Property p;
    p.name = name;
    if constexpr (std::is_same_v<M, bool>) {
      p.type = PropertyType::Bool;
    } else if constexpr (std::is_enum_v<M>) {
      p.type = PropertyType::Enum;
    } else if constexpr (std::is_integral_v<M>) {
      p.type = PropertyType::Int;
      using L = std::numeric_limits<M>;
      if (double(L::lowest()) > p.min) p.min = double(L::lowest());
      if (double(L::max()) < p.max) p.max = double(L::max());
    } else if constexpr (std::is_same_v<M, float>) {
      p.type = PropertyType::Float;
    } else if constexpr (std::is_same_v<M, std::string>) {
      p.type = PropertyType::Text;
      p.min = 0, p.max = 200;
    } else {
      static_assert(std::is_same_v<M, Vector3>, "a field is a bool, an integer, a float, a text, a Vector3 or an enum");
      p.type = PropertyType::Vector3;
    }
    return p;
  }
  template <class M>
  static PropertyValue ToValue(const M& v) {
    if constexpr (std::is_same_v<M, bool>) return v;
    else if constexpr (std::is_enum_v<M>) return static_cast<int64_t>(v);
    else if constexpr (std::is_integral_v<M>) return static_cast<int64_t>(v);
    else if constexpr (std::is_floating_point_v<M>) return static_cast<float>(v);
    else if constexpr (std::is_same_v<M, Vector3>) return v;
    else return std::string(v);
  }
  template <class M>
  static void FromValue(const PropertyValue& v, M& out) {
    if constexpr (std::is_same_v<M, bool>) out = std::get<bool>(v);
    else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) out = static_cast<M>(std::get<int64_t>(v));
    else if constexpr (std::is_floating_point_v<M>) out = std::get<float>(v);
    else if constexpr (std::is_same_v<M, Vector3>) out = std::get<Vector3>(v);
    else out = std::get<std::string>(v);
  }
};

}  // namespace kick
