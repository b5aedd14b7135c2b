#include "engine/utility/Random.h"

#include <limits>

namespace SolitaireEngine::Utility {

Random::Random() : engine(std::random_device{}()) {}

int Random::Range(int lo, int hi) {
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely: drop the tail that does not fill a whole span.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw = 0;
    do {
        draw = engine();
    } while (draw >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(draw % span));
}

} // namespace SolitaireEngine::Utility
