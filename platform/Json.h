// Json: the engine's JSON serializer for plain records, a thin layer over
// nlohmann::ordered_json (members keep the order they were added in, so a
// record's file lists its fields in declaration order). Include this only from
// .cpp files: the library header is heavy.
//
// Nothing here throws: text that does not parse gives nullopt, and a member of
// the wrong type is reported, so a damaged file is handled rather than fatal.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace kick {

using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this make the text unparseable: a
// deeper value would be copied and freed by recursion that can run off the
// stack, and no file of this game nests more than a few levels.
constexpr int kMaxJsonDepth = 128;

std::optional<Json> ParseJson(std::string_view text);

// Pretty-printed with `indent` spaces; the same value always gives the same text.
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

// The member when present, else nullptr.
const Json* FindMember(const Json& object, std::string_view name);

}  // namespace kick
