// AllocatorTuning: the C allocator's thresholds, set once at start.
//
// The renderer's per-frame lists grow and shrink by megabytes every frame;
// with glibc's defaults that memory goes back to the system at each free and
// is faulted in again on the next frame (a 1 000-object submit took four
// times as long). Elsewhere than glibc this does nothing.
#pragma once

namespace kick {

void TuneAllocator();

}  // namespace kick
