#include "platform/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

bool MemoryPolicy::Apply() {
#if defined(__GLIBC__)
    // Setting either limit also turns off glibc's own raising of both.
    const bool large = mallopt(M_MMAP_THRESHOLD, static_cast<int>(LARGE_BLOCK_BYTES)) == 1;
    const bool trim = mallopt(M_TRIM_THRESHOLD, static_cast<int>(KEPT_FREE_BYTES)) == 1;
    return large && trim;
#else
    return false;
#endif
}

} // namespace Platform
