// Track-scale scenes for the frame benchmark: what a race puts in front of
// the renderer (bikes with tyre smoke, a full skid-mark ring, barriers and
// trees), and a wall of large particles that measures the fill budget.
#pragma once

namespace kick::bench {

// "TrackBench" and "ParticleWall".
void RegisterTrackBenchScenes();

}  // namespace kick::bench
