// CityBench: a city-scale scene for the frame benchmark. A 2 x 2 km grid of
// blocks holds 20 000 static objects (buildings, trees, lamp posts, benches,
// bins) with 200 cars driving the streets, seen by a street-level camera
// chasing one of them. Everything is placed from a fixed seed and the cars
// from the scene's clock, so two runs show the same frame at the same count.
#pragma once

namespace citybench {

struct Options {
  bool batching = true;       // merge each block's static meshes
  bool cullDistances = true;  // street furniture and far trees dropped by distance
};

// Registers "CityBench" with the scene manager, built with these options.
void Register(const Options& options);

}  // namespace citybench
