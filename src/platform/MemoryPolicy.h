#pragma once

#include <cstddef>

namespace Platform {

// How the process allocator treats big blocks: pictures of a whole window and the solver's tables are
// megabytes each and come and go with screens and deals.
struct MemoryPolicy {
    // Blocks of at least this size get pages of their own, handed back to the system when freed.
    static constexpr std::size_t LARGE_BLOCK_BYTES = 1u << 20;
    // Free memory at the end of a heap beyond this is handed back too.
    static constexpr std::size_t KEPT_FREE_BYTES = 4u << 20;

    // glibc otherwise raises both limits each time it frees a big block (up to 32 and 64 MB), so later
    // pictures and tables come from the heap and their freed pages stay resident: memory climbs from game
    // to game with nothing leaked. Fixed limits keep it flat. A no-op where the allocator is not glibc's.
    // True when the limits were set.
    static bool Apply();
};

} // namespace Platform
