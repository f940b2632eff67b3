/*
 * Turns track and race names into file paths and keeps replays and ghosts there through the
 * ReplayFile functions. A race replay goes to a new numbered file, while a ghost has one fixed
 * file per track name. SaveBestGhost loads the kept ghost first and leaves it in place if it is as
 * fast or faster.
 */
#include "racing/ReplayArchive.h"

#include <cctype>
#include <system_error>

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

fs::path ReplayFolder() { return kick::Files::DataFolder() / "replays"; }

fs::path GhostFile(const std::string& trackScene) {
  return kick::Files::DataFolder() / "ghosts" / (SanitisedFilePart(trackScene) + ".ksghost");
}

fs::path SaveRaceReplay(const ReplayRecording& recording, std::string& error) {
  fs::path folder = ReplayFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return {};
  }
  std::string stem = SanitisedFilePart(recording.trackScene) + "_" + SanitisedFilePart(recording.raceType);
  // The lowest free number wins, so with _1 and _3 present the new file is _2. A failed write ends
  // the search at once.
  for (int n = 1; n < 100000; ++n) {
    fs::path file = folder / (stem + "_" + std::to_string(n) + ".ksreplay");
    if (kick::Files::Exists(file)) continue;
    if (WriteReplayFile(file, recording)) return file;
    error = "cannot write " + file.string();
    return {};
  }
  error = "too many replays in " + folder.string();
  return {};
}

bool SaveBestGhost(const ReplayRecording& lap) {
  if (lap.racers.empty() || lap.racers[0].vehicleState.empty() || lap.lapTime <= 0) return false;
  std::string error;
  // A tie keeps the older ghost. An unreadable ghost, or one with a lap time of 0, does not block
  // the new lap.
  if (auto kept = LoadBestGhost(lap.trackScene, error); kept && kept->lapTime > 0 && kept->lapTime <= lap.lapTime)
    return false;
  fs::path file = GhostFile(lap.trackScene);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return !ec && WriteReplayFile(file, lap);
}

std::optional<ReplayRecording> LoadBestGhost(const std::string& trackScene, std::string& error) {
  fs::path file = GhostFile(trackScene);
  if (!kick::Files::Exists(file)) {
    error = "no ghost kept";
    return std::nullopt;
  }
  auto rec = ReadReplayFile(file, error);
  if (rec && (rec->racers.empty() || rec->racers[0].vehicleState.size() < 2)) {
    error = "an empty ghost";
    return std::nullopt;
  }
  return rec;
}
