// RaceTrackFile: a race track as data (content/tracks/NAME.json). The route
// is a closed loop of nodes; everything else on the track is placed by its
// distance along that route (and a sideways offset), so moving a node moves
// the markers with it.
//
//   name            shown name
//   roadWidth       default road width (units); wallHeight: barrier height
//   nodes           [{ "position": [x, y, z], "width": w, "bank": degrees }], at least 4
//   finishLine      { "distance": d }
//   spawnPoints     [{ "distance": d, "offset": o }]   the grid, first slot first
//   checkpoints     [{ "distance": d, "type": "Speedtrap" | "TimeCheckpoint", "time": s }]
//   brakeZones      [{ "distance": d, "length": l, "targetSpeed": v }]
//   nitroTriggers   [{ "distance": d }]
//   scenery         [{ "kind": "tree" | "hill" | "rock" | "barrier" | "grandstand",
//                      "position": [x, y, z], "size": [x, y, z] }]
//
// A file that does not parse, a field of the wrong kind or a number or count
// outside its range (positions within 10 km of the origin, a route of at most
// 40 km and 2000 nodes, widths up to 60, a file of at most 4 MB...) is an
// error that names the file and the field; nothing is half built from it.
// Only regular files are read, never blocking on a FIFO in a file's place.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Vector.h"

struct TrackNode {
  kick::Vector3 position;
  float width = 0;  // 0 = the track's roadWidth
  float bank = 0;   // degrees, positive lifts the left edge
};

struct TrackMarker {
  float distance = 0;
  float offset = 0;
  std::string type;        // checkpoints
  float time = 10;         // time checkpoints
  float length = 30;       // brake zones
  float targetSpeed = 50;  // brake zones
};

struct TrackScenery {
  std::string kind;
  kick::Vector3 position;
  kick::Vector3 size{1, 1, 1};
};

struct TrackData {
  std::string file;
  std::string name;
  float roadWidth = 16;
  float wallHeight = 1.2f;
  std::vector<TrackNode> nodes;
  float finishDistance = 0;
  std::vector<TrackMarker> spawnPoints;
  std::vector<TrackMarker> checkpoints;
  std::vector<TrackMarker> brakeZones;
  std::vector<TrackMarker> nitroTriggers;
  std::vector<TrackScenery> scenery;
};

// Parses the text of a track file; `file` names it in errors.
bool ParseTrackFile(const std::string& text, const std::string& file, TrackData& out, std::string& error);
// Reads the track file at `path`; `file` names it in errors.
bool ReadTrackFile(const std::filesystem::path& path, const std::string& file, TrackData& out, std::string& error);
// Reads content/tracks/<name>.json.
bool LoadTrackFile(const std::string& name, TrackData& out, std::string& error);
