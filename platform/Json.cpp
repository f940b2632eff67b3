/*
 * Turns JSON text into the engine's Json tree and back, using nlohmann's ordered_json as a
 * go-between, and implements the tree's accessors. ParseJson measures nesting, parses, then copies
 * the library's value into a Json; DumpJson copies the other way and prints. Const lookups never
 * change the tree and answer a miss with nullptr or a shared empty value, while the non-const
 * operators create what they are asked for. The ReadMember overloads sit on FindMember and write
 * their output only once a value is accepted.
 */
#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace kick {

namespace {

using Library = nlohmann::ordered_json;

// Counts nesting outside strings without building anything. For text that
// parses the count is exact; text that fails to parse has built no more
// levels than counted up to its fault.
bool NestedDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    // Brackets inside strings must not count. In "a\"[" the backslash marks the next quote as
    // escaped, so the string stays open and the bracket is skipped.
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
      // A stray closer can take the depth below zero. The parser stops at that same character, so
      // undercounting what follows does no harm.
      --depth;
    }
  }
  return false;
}

// Both conversions recurse once a level: the depth is bounded by kMaxJsonDepth
// for parsed text and by the program for values it builds.
Json FromLibrary(const Library& v) {
  switch (v.type()) {
    case Library::value_t::boolean: return Json(v.get<bool>());
    case Library::value_t::number_integer: return Json(v.get<Library::number_integer_t>());
    // The library parses a whole number without a minus sign as unsigned, so 5 arrives here and -5
    // in the case above. Whole numbers too large for 64 bits arrive as floats.
    case Library::value_t::number_unsigned: return Json(v.get<Library::number_unsigned_t>());
    case Library::value_t::number_float: return Json(v.get<double>());
    case Library::value_t::string: return Json(v.get_ref<const std::string&>());
    case Library::value_t::array: {
      Json out = Json::Array();
      for (const auto& e : v) out.Push(FromLibrary(e));
      return out;
    }
    case Library::value_t::object: {
      Json out = Json::Object();
      for (const auto& [name, e] : v.items()) out[name] = FromLibrary(e);
      return out;
    }
    default: return Json();
  }
}

Library ToLibrary(const Json& v) {
  switch (v.kind()) {
    case Json::Kind::Null: return nullptr;
    case Json::Kind::Bool: return v.AsBool();
    // Kind::Integer always yields a value from AsInteger, so this never dereferences nullopt.
    case Json::Kind::Integer: return *v.AsInteger();
    case Json::Kind::Unsigned: return static_cast<Library::number_unsigned_t>(v.AsUnsigned());
    case Json::Kind::Float: return v.AsDouble();
    case Json::Kind::String: return v.AsString();
    case Json::Kind::Array: {
      Library out = Library::array();
      for (const Json& e : v) out.push_back(ToLibrary(e));
      return out;
    }
    case Json::Kind::Object: {
      Library out = Library::object();
      for (const auto& [name, e] : v.Members()) out[name] = ToLibrary(e);
      return out;
    }
  }
  return nullptr;
}

// Targets for accessors that return a reference but have nothing to refer to. They live as long as
// the program, so such a reference cannot dangle.
const std::string kNoText;
const Json kNull;

}  // namespace

Json Json::Object() {
  Json j;
  j.kind_ = Kind::Object;
  return j;
}

Json Json::Array() {
  Json j;
  j.kind_ = Kind::Array;
  return j;
}

double Json::AsDouble() const {
  switch (kind_) {
    case Kind::Integer: return static_cast<double>(integer_);
    case Kind::Unsigned: return static_cast<double>(unsigned_);
    case Kind::Float: return float_;
    default: return 0;
  }
}

// Converting a double outside float range is undefined, so both ends are tested before the cast.
// NaN fails both tests and passes through as NaN.
float Json::AsFloat() const {
  double v = AsDouble();
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) return std::numeric_limits<float>::infinity();
  if (v < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// Goes by the kind, not the value: a Float holding 3.0 still gives nullopt, as does an Unsigned
// above the int64_t maximum.
std::optional<int64_t> Json::AsInteger() const {
  if (kind_ == Kind::Integer) return integer_;
  if (kind_ == Kind::Unsigned && unsigned_ <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return static_cast<int64_t>(unsigned_);
  return std::nullopt;
}

uint64_t Json::AsUnsigned() const {
  if (kind_ == Kind::Unsigned) return unsigned_;
  if (kind_ == Kind::Integer && integer_ >= 0) return static_cast<uint64_t>(integer_);
  return 0;
}

const std::string& Json::AsString() const { return kind_ == Kind::String ? text_ : kNoText; }

size_t Json::size() const {
  switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Array: return elements_.size();
    case Kind::Object: return members_.size();
    default: return 1;
  }
}

const Json& Json::operator[](size_t index) const {
  return kind_ == Kind::Array && index < elements_.size() ? elements_[index] : kNull;
}

Json& Json::operator[](size_t index) {
  if (kind_ == Kind::Null) kind_ = Kind::Array;
  // Index 2 on a null value gives an array of three nulls. Growing may reallocate, so references
  // to elements obtained earlier must not be kept across this call.
  if (index >= elements_.size()) elements_.resize(index + 1);
  return elements_[index];
}

void Json::Push(Json value) {
  if (kind_ == Kind::Null) kind_ = Kind::Array;
  elements_.push_back(std::move(value));
}

const Json* Json::Find(std::string_view name) const {
  if (kind_ != Kind::Object) return nullptr;
  for (const auto& m : members_)
    if (m.first == name) return &m.second;
  return nullptr;
}

Json& Json::operator[](std::string_view name) {
  if (kind_ == Kind::Null) kind_ = Kind::Object;
  for (auto& m : members_)
    if (m.first == name) return m.second;
  // Appending may move the existing members, which invalidates references and pointers from
  // earlier lookups.
  members_.emplace_back(std::string(name), Json());
  return members_.back().second;
}

bool Json::Erase(std::string_view name) {
  for (auto it = members_.begin(); it != members_.end(); ++it)
    if (it->first == name) {
      members_.erase(it);
      return true;
    }
  return false;
}

bool Json::operator==(const Json& other) const {
  // Numbers compare by value across kinds, so this must come before the kind check: a parsed 5 is
  // Unsigned, one built from an int is Integer, and both equal 5.0.
  if (IsNumber() && other.IsNumber()) {
    if (IsInteger() && other.IsInteger()) {
      auto a = AsInteger(), b = other.AsInteger();
      if (a && b) return *a == *b;
      // AsInteger fails here only for values above the int64_t maximum. If just one side failed,
      // the two differ; if both did, the unsigned values decide.
      return !a && !b && AsUnsigned() == other.AsUnsigned();
    }
    return AsDouble() == other.AsDouble();
  }
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::Null: return true;
    case Kind::Bool: return bool_ == other.bool_;
    case Kind::String: return text_ == other.text_;
    case Kind::Array: return elements_ == other.elements_;
    // Order matters: objects with the same members added in a different order are unequal.
    case Kind::Object: return members_ == other.members_;
    default: return false;
  }
}

std::optional<Json> ParseJson(std::string_view text) {
  // Must run before the parse, because building, copying and freeing the tree all depend on this
  // bound.
  if (NestedDeeperThan(text, kMaxJsonDepth)) return std::nullopt;
  Library value = Library::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return FromLibrary(value);
}

std::string DumpJson(const Json& value, int indent) {
  // The false leaves non-ASCII characters as UTF-8 instead of escaping them.
  return ToLibrary(value).dump(indent, ' ', false, nlohmann::detail::error_handler_t::replace);
}

double JsonNumber(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  // to_chars and from_chars ignore the locale, unlike printf and strtod.
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value);
  // The plain widening is the fallback, since from_chars leaves its output untouched when it
  // fails.
  double number = static_cast<double>(value);
  std::from_chars(text, written.ptr, number);
  return number;
}

const Json* FindMember(const Json& object, std::string_view name) { return object.Find(name); }

bool ReadMember(const Json& object, std::string_view name, int& out) {
  const Json* m = FindMember(object, name);
  if (!m) return true;
  if (!m->IsInteger()) return false;
  auto v = m->AsInteger();
  // AsInteger is empty for huge unsigned values, so that is tested before the range. 2147483648 is
  // refused rather than wrapped.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(*v);
  return true;
}

bool ReadMember(const Json& object, std::string_view name, float& out) {
  const Json* m = FindMember(object, name);
  if (!m) return true;
  // Tested before IsNumber, which would reject null. An infinity saved as null therefore comes
  // back as NaN.
  if (m->IsNull()) {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (!m->IsNumber()) return false;
  double v = m->AsDouble();
  // The shortest text of FLT_MAX (3.4028235e+38) reads as a double just above
  // FLT_MAX; it still rounds to FLT_MAX. Only from halfway to the next power
  // of two on does a number round to infinity. Beyond float range the
  // conversion itself would be undefined, so both ends are handled here.
  constexpr double kMax = std::numeric_limits<float>::max();
  // FLT_MAX is 2^128 - 2^104, so half its last step is 2^103. The exact midpoint rounds to
  // infinity too, hence >= below.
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
  // No conversion between kinds: 1 or "true" is refused, and so is an explicit null.
  if (!m->IsBool()) return false;
  out = m->AsBool();
  return true;
}

bool ReadMember(const Json& object, std::string_view name, std::string& out) {
  const Json* m = FindMember(object, name);
  if (!m) return true;
  if (!m->IsString()) return false;
  out = m->AsString();
  return true;
}

}  // namespace kick
