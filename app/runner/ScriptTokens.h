// The script language's words: tokens split off a line, "quoted" ones may
// hold spaces. Shared by every family of script commands.
#pragma once

#include <string>
#include <string_view>

namespace kick {

// Splits off the first token; a token may be "quoted" to hold spaces.
std::string NextToken(std::string_view& rest);
// The rest of the line as one text, without surrounding quotes.
std::string RestText(std::string_view rest);
// A whole token as a finite number / an int; false for anything else.
bool ParseFloat(const std::string& s, float& out);
bool ParseInt(const std::string& s, int& out);

}  // namespace kick
