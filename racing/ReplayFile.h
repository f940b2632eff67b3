// ReplayFile: a finished race (or a time trial's best lap) on disk, so it can
// be watched again in a later run. Poses, inputs and lean are kept bit for
// bit, so a replay read back moves every racer through exactly the recorded
// poses; velocities, which only carry a bike between two poses, are kept to
// within 1/500 of their value.
//
// Layout (little-endian): magic "KSREPLAY", format version, the race's
// description (track scene, race type, seed, physics step, lap time, the
// racers' names and frame counts), then one zlib-compressed payload guarded by
// its CRC-32. Each recorded float is stored as the XOR of its bits with a
// linear prediction from the two frames before, with the bytes of a channel
// grouped by significance: smooth motion leaves mostly zero bytes, which
// deflate packs tightly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "racing/VehicleState.h"

inline constexpr std::uint32_t kReplayFormatVersion = 1;

struct ReplayRacer {
  std::string racerName;
  std::vector<VehicleState> vehicleState;
  // Empty, or one per entry of vehicleState.
  std::vector<MotorbikeChassisState> motorbikeChassisState;
};

struct ReplayRecording {
  std::string trackScene;
  std::string raceType;
  std::uint64_t seed = 0;
  float fixedDeltaTime = 0.02f;
  float lapTime = 0;  // a ghost's lap time; 0 for a whole race
  std::vector<ReplayRacer> racers;
};

std::string EncodeReplay(const ReplayRecording& recording);

// The recording, or nullopt with `error` saying what is wrong in words a
// player can be shown ("not a replay file", "made by a newer version",
// "damaged"...).
std::optional<ReplayRecording> DecodeReplay(std::string_view bytes, std::string& error);

// Atomic write; false when the file could not be written.
bool WriteReplayFile(const std::filesystem::path& file, const ReplayRecording& recording);
std::optional<ReplayRecording> ReadReplayFile(const std::filesystem::path& file, std::string& error);
