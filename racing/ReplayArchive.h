// ReplayArchive: where replays and ghosts are kept between runs. Each
// finished race's replay is a file of its own in the data folder's
// "replays" folder; the best time-trial lap of each track is the file
// "ghosts/<track>.ksghost". File names are made only of letters, digits, '-'
// and '_' taken from the track and race type, whatever those hold.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "racing/ReplayFile.h"

// The text with every character other than a letter, digit, '-' or '_'
// replaced by '_', at most 40 characters; "race" when nothing is left.
std::string SanitisedFilePart(const std::string& text);

std::filesystem::path ReplayFolder();
std::filesystem::path GhostFile(const std::string& trackScene);

// Writes the recording as a new file in the replay folder; the path, or an
// empty path with `error` saying why.
std::filesystem::path SaveRaceReplay(const ReplayRecording& recording, std::string& error);

// Keeps the lap as the track's ghost when it is faster than the kept one (or
// none is kept). True when the file now holds this lap.
bool SaveBestGhost(const ReplayRecording& lap);
// The kept ghost of the track; nullopt when there is none or it is unusable
// (the reason in `error`).
std::optional<ReplayRecording> LoadBestGhost(const std::string& trackScene, std::string& error);
