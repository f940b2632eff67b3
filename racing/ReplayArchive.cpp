#include "racing/ReplayArchive.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Files.h"

namespace fs = std::filesystem;

std::string SanitisedFilePart(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (out.size() >= 40) break;
    // std::isalnum is undefined for negative values, which a plain char may hold for bytes above
    // 127. "Bay Road #2" comes out as "Bay_Road__2".
    unsigned char u = static_cast<unsigned char>(c);
    out.push_back(std::isalnum(u) || c == '-' || c == '_' ? c : '_');
  }
  // Nothing but separators says nothing: a plain name instead.
  if (out.find_first_not_of('_') == std::string::npos) out = "race";
  return out;
}

std::string CheckRecordedValues(const ReplayRecording& recording) {
  if (!(recording.fixedDeltaTime >= 0.001f && recording.fixedDeltaTime <= 0.1f)) return "damaged (bad physics step)";
  auto fits = [](float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; };
  for (const ReplayRacer& racer : recording.racers) {
    for (const VehicleState& s : racer.vehicleState) {
      const float pose[] = {s.Position.x, s.Position.y, s.Position.z};
      const float turn[] = {s.Rotation.x, s.Rotation.y, s.Rotation.z, s.Rotation.w};
      const float motion[] = {s.Velocity.x, s.Velocity.y, s.Velocity.z, s.AngularVelocity.x, s.AngularVelocity.y,
                              s.AngularVelocity.z, s.Throttle, s.Brake, s.Handbrake, s.Steer};
      for (float v : pose)
        if (!fits(v, 1e5f)) return "damaged (a racer is placed out of this world)";
      for (float v : turn)
        if (!fits(v, 2)) return "damaged (a racer's rotation is not one)";
      for (float v : motion)
        if (!fits(v, 1e4f)) return "damaged (a racer's motion is out of range)";
    }
    for (const MotorbikeChassisState& c : racer.motorbikeChassisState)
      for (float v : {c.chassisRot.x, c.chassisRot.y, c.chassisRot.z, c.chassisRot.w})
        if (!fits(v, 2)) return "damaged (a racer's lean is not a rotation)";
  }
  return {};
}

std::string CheckGhostLap(const ReplayRecording& lap, float routeLength) {
  if (lap.racers.empty() || lap.racers[0].vehicleState.size() < 2) return "an empty ghost";
  const float t = lap.lapTime;
  if (!std::isfinite(t) || t < 1 || t > 3600) return "its lap time is not a lap time";
  if (routeLength > 0 && t < routeLength / kFastestLapSpeed) return "its lap is faster than this track allows";
  if (std::string why = CheckRecordedValues(lap); !why.empty()) return why;
  // The lap is recorded step by step from the line: its steps last as long
  // as its time, give or take a few steps.
  const float recorded = static_cast<float>(lap.racers[0].vehicleState.size()) * lap.fixedDeltaTime;
  if (std::fabs(recorded - t) > 0.05f * t + 5 * lap.fixedDeltaTime) return "its lap time does not match its recording";
  return {};
}

fs::path ReplayFolder() { return kick::Files::DataFolder() / "replays"; }

fs::path GhostFile(const std::string& trackScene) {
  return kick::Files::DataFolder() / "ghosts" / (SanitisedFilePart(trackScene) + ".ksghost");
}

namespace {

// The temporaries of writes killed in earlier runs (one game at a time holds
// the data folder, so they are nobody's). A look at a folder of a few dozen
// files, done before each save and each ghost load.
void ClearStaleTemporaries(const fs::path& folder) { kick::Files::RemoveStaleTemporariesIn(folder); }

// The number N of a replay file named <stem>_N.ksreplay; 0 when the name is
// not one of this stem's replays.
unsigned long ReplayNumber(const std::string& name, const std::string& stem) {
  const std::string suffix = ".ksreplay";
  if (name.size() <= stem.size() + 1 + suffix.size() || name.compare(0, stem.size() + 1, stem + "_") != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  std::string digits = name.substr(stem.size() + 1, name.size() - stem.size() - 1 - suffix.size());
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoul(digits);
}

}  // namespace

fs::path SaveRaceReplay(const ReplayRecording& recording, std::string& error) {
  fs::path folder = ReplayFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return {};
  }
  ClearStaleTemporaries(folder);
  // One look at the folder: the new replay is numbered after the newest.
  std::string stem = SanitisedFilePart(recording.trackScene) + "_" + SanitisedFilePart(recording.raceType);
  std::vector<std::pair<unsigned long, fs::path>> kept;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (unsigned long n = ReplayNumber(entry.path().filename().string(), stem)) kept.emplace_back(n, entry.path());
  unsigned long newest = 0;
  for (const auto& k : kept) newest = std::max(newest, k.first);
  if (newest >= 999999999ul) {
    error = "too many replays in " + folder.string();
    return {};
  }
  fs::path file = folder / (stem + "_" + std::to_string(newest + 1) + ".ksreplay");
  if (!WriteReplayFile(file, recording)) {
    error = "cannot write " + file.string();
    return {};
  }
  // The newest kReplaysKept of this track and race type stay, with the new one.
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = kReplaysKept - 1; i < kept.size(); ++i) kick::Files::Delete(kept[i].second);
  return file;
}

bool SaveBestGhost(const ReplayRecording& lap, float routeLength) {
  if (lap.racers.empty() || lap.racers[0].vehicleState.empty() || lap.lapTime <= 0) return false;
  ClearStaleTemporaries(GhostFile(lap.trackScene).parent_path());
  std::string error;
  if (CheckGhostLap(lap, routeLength) != "") return false;
  if (auto kept = LoadBestGhost(lap.trackScene, error, routeLength); kept && kept->lapTime > 0 && kept->lapTime <= lap.lapTime)
    return false;
  fs::path file = GhostFile(lap.trackScene);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return !ec && WriteReplayFile(file, lap);
}

std::optional<ReplayRecording> LoadBestGhost(const std::string& trackScene, std::string& error, float routeLength) {
  fs::path file = GhostFile(trackScene);
  ClearStaleTemporaries(file.parent_path());
  if (!kick::Files::Exists(file)) {
    error = "no ghost kept";
    return std::nullopt;
  }
  auto rec = ReadReplayFile(file, error);
  if (!rec) return std::nullopt;
  if (rec->trackScene != trackScene) {
    error = "recorded on another track (" + rec->trackScene + ")";
    return std::nullopt;
  }
  if (std::string why = CheckGhostLap(*rec, routeLength); !why.empty()) {
    error = why;
    return std::nullopt;
  }
  return rec;
}
