// Format: the number formats of the game's texts, invariant culture (digits,
// "." as decimal point, "," as thousands separator, "-" for negatives).
//
// Midpoint rule: every format here rounds half AWAY from zero (2.5 -> "3",
// -2.5 -> "-3", 0.125 with two decimals -> "0.13"), the way the text formats
// of the original game's runtime do; this differs from Mathf::Round, which
// goes half to even. The midpoint is judged on the number as it prints in its
// shortest form, so a float 1.005f (stored as 1.00499999...) shows as "1.01",
// which is what a player reading 1.005 expects. A value that rounds to zero
// shows no minus sign ("0", "00", "0.00"), never "-0".
#pragma once

#include <string>

namespace kick {

// "N0": thousands separators, no decimals. 1234567 -> "1,234,567", -1500 -> "-1,500".
std::string FormatN0(double value);
// "N2" and friends: thousands separators and `decimals` fractional digits.
std::string FormatN(double value, int decimals);
// "{0:00}": rounded to an integer, at least two digits. 5 -> "05", 123 -> "123", -5 -> "-05".
std::string FormatPad2(double value);
// "{0:0.}": rounded to an integer, no decimal point. 59.6 -> "60".
std::string Format0Dot(double value);
// "F2" and friends: exactly `decimals` fractional digits (0 -> no point), no separators.
std::string FormatFixed(double value, int decimals);
// The default text of a float: its shortest form that reads back as the same
// float. 1.5 -> "1.5", 0.1f -> "0.1", 3 -> "3", 1e-7 -> "1E-07", 1e7 -> "1E+07".
// Exponent form below 1E-04 and from 1E+07 up (unless more digits are significant).
std::string FormatGeneral(float value);

}  // namespace kick
