#pragma once

#include <cstdint>
#include <random>

namespace Platform {

// The seeded generator every random choice goes through, so a run can be replayed from its seed. The
// range mapping is our own (unbiased), so a seed gives the same numbers with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed);
    // Seeded from the clock and the system's entropy.
    static Random FromTime();
    std::uint64_t Seed() const { return seed; }

    // lo..hi, both included; lo when hi < lo.
    int UniformInt(int lo, int hi);
    // min..max-1; min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // lo..hi, both included.
    float UniformFloat(float lo, float hi);
    // 0 (included) to 1 (excluded).
    double Value();
    std::uint64_t Next() { return engine(); }

private:
    std::uint64_t Below(std::uint64_t n);
    std::uint64_t seed;
    std::mt19937_64 engine;
};

} // namespace Platform
