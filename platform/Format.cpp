/*
 * Turns numbers into text from their shortest round-trip digits, so that midpoints are decided on
 * decimal digits and not on binary storage error. ShortestOf and FromScientific reduce a value to
 * a Decimal, RoundFixed rounds that digit string into a Fixed, and Assemble joins sign, whole part
 * and fraction. The public functions divert NaN and infinity to NonFinite first, because the digit
 * code handles finite numbers only. FormatGeneral skips the rounding and lays the Decimal out
 * directly.
 */
#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace kick {

namespace {

// A finite number as decimal digits: value = 0.digits * 10^point with the
// first digit non-zero (or digits "0" for zero). point is the count of
// digits before the decimal point when it is positive.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// Parses to_chars' scientific output "d.ddde+XX" into a Decimal.
Decimal FromScientific(const char* begin, const char* end) {
  Decimal d;
  const char* p = begin;
  if (p < end && *p == '-') {
    d.negative = true;
    ++p;
  }
  int exponent = 0;
  for (; p < end; ++p) {
    if (*p >= '0' && *p <= '9') {
      d.digits.push_back(*p);
    } else if (*p == 'e' || *p == 'E') {
      // to_chars writes no terminator, so atoi gets a terminated copy. 1234.5 arrives as
      // "1.2345e+03": digits 12345, exponent 3, point 4.
      exponent = std::atoi(std::string(p + 1, end).c_str());
      break;
    }
  }
  if (d.digits.empty() || d.digits == "0") {
    d.digits = "0";
    d.point = 1;
    return d;
  }
  d.point = exponent + 1;
  return d;
}

Decimal ShortestOf(float value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return FromScientific(buf, r.ptr);
}

// The range test must precede the cast, since converting a double beyond float's range is
// undefined.
Decimal ShortestOf(double value) {
  // A double that is exactly a float almost always came from one; its float
  // form (0.1f reads "0.1", not "0.100000001490116") is what the text meant.
  if (std::fabs(value) <= 3.4e38 && double(float(value)) == value) return ShortestOf(float(value));
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return FromScientific(buf, r.ptr);
}

std::string NonFinite(double value) {
  // NaN compares false with everything, so testing the sign first would print it as Infinity.
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

struct Fixed {
  bool negative = false;
  std::string whole;     // no leading zeros, at least "0"
  std::string fraction;  // exactly the asked number of digits
};

// Rounds to `decimals` fractional digits, half away from zero.
Fixed RoundFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  Decimal d = ShortestOf(value);
  std::string digits = d.digits;
  int point = d.point;
  // Leading zeros give small values a whole-part digit and keep the indexes below non-negative:
  // 0.05 is digits 5, point -1, and becomes 005 with point 1.
  if (point < 1) {
    digits.insert(0, size_t(1 - point), '0');
    point = 1;
  }
  // The one digit after the kept ones decides the rounding, so zeros are appended until it exists.
  // 1.005 to two decimals: digits 1005, keepCount 3, the fourth digit is 5, so 100 becomes 101 and
  // reads 1.01.
  size_t keepCount = size_t(point + decimals);
  if (digits.size() < keepCount + 1) digits.append(keepCount + 1 - digits.size(), '0');
  bool roundUp = digits[keepCount] >= '5';
  std::string kept = digits.substr(0, keepCount);
  if (roundUp) {
    int i = int(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[size_t(i)] == '9') {
        kept[size_t(i)] = '0';
      } else {
        ++kept[size_t(i)];
        break;
      }
    }
    // The carry ran off the front. 9.96 to one decimal keeps 99, which turns to 00, then 100 with
    // point 2: 10.0.
    if (i < 0) {
      kept.insert(0, 1, '1');
      ++point;
    }
  }
  Fixed f;
  f.whole = kept.substr(0, size_t(point));
  f.fraction = kept.substr(size_t(point));
  size_t firstNonZero = f.whole.find_first_not_of('0');
  f.whole = firstNonZero == std::string::npos ? "0" : f.whole.substr(firstNonZero);
  bool isZero = kept.find_first_not_of('0') == std::string::npos;
  f.negative = d.negative && !isZero;
  return f;
}

std::string Grouped(const std::string& whole) {
  std::string out;
  int n = int(whole.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in where the digits left are a multiple of three; i > 0 prevents a leading one
    // in "123".
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(whole[size_t(i)]);
  }
  return out;
}

std::string Assemble(const Fixed& f, const std::string& whole) {
  std::string out = f.negative ? "-" : "";
  out += whole;
  if (!f.fraction.empty()) out += "." + f.fraction;
  return out;
}

}  // namespace

std::string FormatN0(double value) { return FormatN(value, 0); }

std::string FormatN(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  Fixed f = RoundFixed(value, decimals);
  return Assemble(f, Grouped(f.whole));
}

std::string FormatPad2(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  Fixed f = RoundFixed(value, 0);
  // Padding counts digits only; Assemble adds the minus sign afterwards, so -5 gives -05.
  std::string whole = f.whole.size() < 2 ? std::string(2 - f.whole.size(), '0') + f.whole : f.whole;
  return Assemble(f, whole);
}

std::string Format0Dot(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  Fixed f = RoundFixed(value, 0);
  return Assemble(f, f.whole);
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  Fixed f = RoundFixed(value, decimals);
  return Assemble(f, f.whole);
}

std::string FormatGeneral(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  Decimal d = ShortestOf(value);
  if (d.digits == "0") return "0";
  std::string out = d.negative ? "-" : "";
  int count = int(d.digits.size());
  int point = d.point;
  // With more than 7 significant digits the plain form stretches to fit them: 12345678 stays plain
  // (point 8, widest 8), while 1e7 has one digit and point 8 over 7, so it takes the exponent
  // form.
  int widest = count > 7 ? count : 7;
  if (point > widest || point < -3) {
    out += d.digits[0];
    if (count > 1) out += "." + d.digits.substr(1);
    int exponent = point - 1;
    out += exponent < 0 ? "E-" : "E+";
    int magnitude = std::abs(exponent);
    if (magnitude < 10) out += "0";
    out += std::to_string(magnitude);
  } else if (point <= 0) {
    out += "0." + std::string(size_t(-point), '0') + d.digits;
  } else if (point >= count) {
    out += d.digits + std::string(size_t(point - count), '0');
  } else {
    out += d.digits.substr(0, size_t(point)) + "." + d.digits.substr(size_t(point));
  }
  return out;
}

}  // namespace kick
