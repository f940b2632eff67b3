// Json: the engine's JSON values and their text, for plain records and the
// game's files. A value is a plain tree (null, bool, integer, number, text,
// array, object); objects keep their members in the order they were added,
// so a record's file lists its fields in declaration order. The JSON library
// is used by Json.cpp alone: the rest of the code sees only this.
//
// Nothing here throws: text that does not parse gives nullopt, a member of the
// wrong type is reported, and text that is not UTF-8 is written with
// replacement characters, so a damaged file is handled rather than fatal.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kick {

class Json {
 public:
  enum class Kind { Null, Bool, Integer, Unsigned, Float, String, Array, Object };
  using Member = std::pair<std::string, Json>;

  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool value) : kind_(Kind::Bool), bool_(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Integer;
      integer_ = static_cast<int64_t>(value);
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = static_cast<uint64_t>(value);
    }
  }
  Json(double value) : kind_(Kind::Float), float_(value) {}
  Json(std::string value) : kind_(Kind::String), text_(std::move(value)) {}
  Json(const char* value) : Json(std::string(value)) {}
  Json(std::string_view value) : Json(std::string(value)) {}

  static Json Object();
  static Json Array();

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
  bool IsInteger() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }  // a whole number as written
  bool IsString() const { return kind_ == Kind::String; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }

  // The value as that type (false, 0 or "" for a value of another kind).
  bool AsBool() const { return kind_ == Kind::Bool && bool_; }
  double AsDouble() const;
  // Beyond the float range: the infinity on that side.
  float AsFloat() const;
  // An integer in range; else nullopt (a fraction, another kind, too large).
  std::optional<int64_t> AsInteger() const;
  // A whole number at or above zero; else 0.
  uint64_t AsUnsigned() const;
  const std::string& AsString() const;

  // Elements of an array, members of an object; a scalar counts 1, null 0.
  size_t size() const;
  bool empty() const { return size() == 0; }

  // Arrays: an element (null past the end), iteration, appending (a null
  // becomes an array).
  const Json& operator[](size_t index) const;
  Json& operator[](size_t index);  // grows the array up to it
  std::vector<Json>::const_iterator begin() const { return elements_.begin(); }
  std::vector<Json>::const_iterator end() const { return elements_.end(); }
  void Push(Json value);

  // Objects: a member when present, else nullptr; every member in order;
  // a member to set, added at the end when new (a null becomes an object).
  const Json* Find(std::string_view name) const;
  Json& operator[](std::string_view name);
  const std::vector<Member>& Members() const { return members_; }
  bool Erase(std::string_view name);

  bool operator==(const Json& other) const;

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  int64_t integer_ = 0;
  uint64_t unsigned_ = 0;
  double float_ = 0;
  std::string text_;
  std::vector<Json> elements_;
  std::vector<Member> members_;
};

// Arrays and objects nested deeper than this make the text unparseable: a
// deeper value would be copied and freed by recursion that can run off the
// stack, and no file of this game nests more than a few levels.
constexpr int kMaxJsonDepth = 128;

std::optional<Json> ParseJson(std::string_view text);

// Pretty-printed with `indent` spaces, or on one line for a negative indent;
// the same value always gives the same text.
std::string DumpJson(const Json& value, int indent = 4);

// A float as the number to store: the double with the float's shortest text,
// so 0.3f is written 0.3 rather than 0.30000001192092896, and reads back as 0.3f.
// Every finite float reads back exactly through ReadMember, ±FLT_MAX included.
double JsonNumber(float value);

// Reads object[name] into `out`. A missing member leaves `out` as it was and
// counts as success; a member of another type (or an int out of range) leaves
// it too and returns false. Floats accept any number (one that rounds past the
// largest float reads as infinity), and null as NaN (the serializer writes NaN
// and infinities as null).
bool ReadMember(const Json& object, std::string_view name, int& out);
bool ReadMember(const Json& object, std::string_view name, float& out);
bool ReadMember(const Json& object, std::string_view name, bool& out);
bool ReadMember(const Json& object, std::string_view name, std::string& out);

// The member when present, else nullptr (also for a value that is no object).
const Json* FindMember(const Json& object, std::string_view name);

}  // namespace kick
