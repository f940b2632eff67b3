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

// How many replays of one track and race type are kept: the newest.
inline constexpr size_t kReplaysKept = 20;

// Writes the recording as a new file in the replay folder, numbered after
// the newest of its track and race type, and removes all but the newest
// kReplaysKept of them; the path, or an empty path with `error` saying why.
// Each save also clears what killed writes of earlier runs left there.
std::filesystem::path SaveRaceReplay(const ReplayRecording& recording, std::string& error);

// Whether a recording read from a file is fit to play: every pose finite and
// within 100 km of the origin, a physics step of 1..100 ms. Empty when it is,
// else what is wrong, in words for the player.
std::string CheckRecordedValues(const ReplayRecording& recording);

// The shortest lap a ghost may claim: no bike rides a lap faster than at
// kFastestLapSpeed; `routeLength` 0 when the track's length is not known.
inline constexpr float kFastestLapSpeed = 150;  // units a second
// Whether `lap` is a lap this track allows: a finite time of 1 s to an hour,
// no shorter than the route allows, and as long as its recorded steps last.
// Empty when it is, else why not.
std::string CheckGhostLap(const ReplayRecording& lap, float routeLength);

// Keeps the lap as the track's ghost when it is faster than the kept one (or
// none is kept, or the kept one is unusable). True when the file now holds
// this lap. Saving and loading a ghost clear what killed writes of earlier
// runs left in the ghost folder.
bool SaveBestGhost(const ReplayRecording& lap, float routeLength = 0);
// The kept ghost of the track; nullopt when there is none or it is unusable
// (the reason in `error`), its lap checked against a route of `routeLength`.
std::optional<ReplayRecording> LoadBestGhost(const std::string& trackScene, std::string& error, float routeLength = 0);
