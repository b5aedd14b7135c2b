#pragma once

#include <cstdint>
#include <random>

namespace SolitaireEngine::Utility {

// The seedable generator every random choice of the engine goes through. Draws are computed here rather
// than by the standard distributions, so one seed gives the same deal on every platform.
class Random {
public:
    explicit Random(uint32_t seed) : engine(seed) {}
    // Seeded from the system's entropy source.
    Random();

    // Uniform in lo .. hi, both included; lo must not exceed hi.
    int Range(int lo, int hi);

private:
    std::mt19937 engine;
};

} // namespace SolitaireEngine::Utility
