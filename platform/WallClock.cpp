/*
 * Turns the system time into seconds of local civil time, and converts such seconds to and from
 * day numbers, calendar parts and two text forms. Each reading of the clock is the system's local
 * time plus one process-wide offset, which Advance adds to, Set replaces and Reset clears.
 * Formatting goes through Split, parsing through FromParts, so both parsers share the same range
 * checks.
 */
#include "platform/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace kick::WallClock {

namespace {

int64_t offsetSeconds = 0;

// tm_gmtoff is the zone's offset east of UTC with daylight saving included, so the result jumps
// when the zone's offset changes.
int64_t SystemLocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int64_t>(t) + local.tm_gmtoff;
}

// Days from civil date and back (proleptic Gregorian), after H. Hinnant.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
  // 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

struct Parts {
  int y, mo, d, h, mi, s;
};

Parts Split(int64_t t) {
  int64_t day = DayNumber(t);
  // DayNumber rounds down, so this stays in 0..86399 even before 1970: t = -1 is day -1, second
  // 86399, or 23:59:59.
  int64_t secs = t - day * 86400;
  Parts p{};
  CivilFromDays(day, p.y, p.mo, p.d);
  p.h = static_cast<int>(secs / 3600);
  p.mi = static_cast<int>(secs / 60 % 60);
  p.s = static_cast<int>(secs % 60);
  return p;
}

}  // namespace

int64_t Now() { return SystemLocalNow() + offsetSeconds; }

// Shifts add up over calls; a fraction of a second is dropped.
void Advance(double hours) { offsetSeconds += static_cast<int64_t>(hours * 3600.0); }

void Set(int64_t localSeconds) { offsetSeconds = localSeconds - SystemLocalNow(); }

void Reset() { offsetSeconds = 0; }

int64_t DayNumber(int64_t localSeconds) {
  // Plain division rounds toward zero and would put -1 on day 0. Here -1 gives -(86400 / 86400) =
  // -1, and -86401 gives -2.
  return localSeconds >= 0 ? localSeconds / 86400 : -((-localSeconds + 86399) / 86400);
}

std::optional<int64_t> FromParts(int year, int month, int day, int hour, int minute, int second) {
  // The month is checked before DaysInMonth uses it as an array index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return {};
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
         minute * 60 + second;
}

std::string FormatIso(int64_t t) {
  Parts p = Split(t);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", p.y, p.mo, p.d, p.h, p.mi, p.s);
  return buf;
}

std::optional<int64_t> ParseIso(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The tail is read only if something follows the seconds, making the count 7; so both short text
  // and trailing characters are refused. The widths are upper limits, so single digits also pass.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return {};
  return FromParts(y, mo, d, h, mi, s);
}

std::string FormatGeneral(int64_t t) {
  Parts p = Split(t);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.mo, p.d, p.y, p.h, p.mi, p.s);
  return buf;
}

std::optional<int64_t> ParseGeneral(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6) return {};
  return FromParts(y, mo, d, h, mi, s);
}

}  // namespace kick::WallClock
