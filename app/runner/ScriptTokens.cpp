/*
 * Cuts a command line into words and turns words into numbers. NextToken shortens the caller's
 * view as it reads, so successive calls yield successive arguments, and an empty result means the
 * line has run out or the token was "". RestText takes what remains as one text and leaves the
 * caller's view alone, so it belongs last.
 */
#include "app/runner/ScriptTokens.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kick {

// Splits off the first token; a token may be "quoted" to hold spaces.
std::string NextToken(std::string_view& rest) {
  size_t i = 0;
  while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
  rest.remove_prefix(i);
  if (rest.empty()) return {};
  std::string token;
  if (rest.front() == '"') {
    size_t end = rest.find('"', 1);
    // An unclosed quote runs to the end of the line; the min below then keeps the removal within
    // the view.
    if (end == std::string_view::npos) end = rest.size();
    token = std::string(rest.substr(1, end - 1));
    rest.remove_prefix(std::min(rest.size(), end + 1));
    return token;
  }
  size_t end = 0;
  while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
  token = std::string(rest.substr(0, end));
  rest.remove_prefix(end);
  return token;
}

// The rest of the line as one text, without surrounding quotes.
std::string RestText(std::string_view rest) {
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
  // Only one outer pair is removed; quotes inside the text stay.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return std::string(rest);
}

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // Rejects trailing characters ("1.5s") as well as "inf" and "nan", which strtof accepts. By then
  // out has been overwritten, even on failure.
  return end && *end == '\0' && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (!end || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  // Unlike ParseFloat, out is written only on success.
  out = static_cast<int>(v);
  return true;
}

}  // namespace kick
