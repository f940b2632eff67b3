// WallClock: the device's local date and time, as the game reads it for
// day-based rewards (the free spin's 24 hours, the daily calendar's days).
//
// Times are whole seconds of local civil time counted from 1970-01-01
// 00:00:00 as if that were UTC, so adding hours and taking calendar days is
// plain arithmetic. The clock follows the system clock; a runner script or a
// test may move it (Advance, Set), as a player moves the device's clock.
// Moving it lasts for the process. Meant for the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kick {

namespace WallClock {

// Local time now, in seconds.
int64_t Now();

// Shifts the clock by `hours` (negative turns it back).
void Advance(double hours);
// Sets the clock to a local time; it runs on from there with the system clock.
void Set(int64_t localSeconds);
// Back to the system clock.
void Reset();

// Days since 1970-01-01 of a local time (the calendar day it falls on).
int64_t DayNumber(int64_t localSeconds);

// "YYYY-MM-DDTHH:MM:SS".
std::string FormatIso(int64_t localSeconds);
std::optional<int64_t> ParseIso(const std::string& text);

// The general date-and-time text of the device culture the game stores:
// "MM/dd/yyyy HH:mm:ss" (e.g. "12/24/2026 07:05:09").
std::string FormatGeneral(int64_t localSeconds);
std::optional<int64_t> ParseGeneral(const std::string& text);

// A local time from its calendar parts; nullopt for an impossible date.
std::optional<int64_t> FromParts(int year, int month, int day, int hour, int minute, int second);

}  // namespace WallClock

}  // namespace kick
