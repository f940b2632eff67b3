#include "app/runner/AllocatorTuning.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace kick {

void TuneAllocator() {
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
  // Keep up to 256 MiB of free heap, and serve blocks below 32 MiB (glibc's
  // largest setting) from the heap rather than from fresh mappings. Setting
  // the mapping threshold also stops glibc moving both thresholds on its own.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

}  // namespace kick
