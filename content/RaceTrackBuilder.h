// RaceTrackBuilder: turns a track file into the track scene the race reads:
// RacingTrack_Manager with its TrackObject (road mesh along the closed
// spline with its collider, barriers, ground, scenery), the path container
// with the route spline, the spawn points, the checkpoints and the trigger
// volumes (finish line, brake zones, nitro triggers), and the surface tables.
#pragma once

#include <string>

struct TrackData;

// Builds into the scene being loaded.
void BuildRaceTrack(const TrackData& track);
// Reads content/tracks/<name>.json and builds it; a bad file logs its error
// (file and field) and builds nothing.
bool BuildRaceTrackFile(const std::string& name);
