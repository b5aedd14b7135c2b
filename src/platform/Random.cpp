/*
 * Turns the raw 64-bit output of one seeded engine into integers in a range and into fractions.
 */
#include "platform/Random.h"

#include <chrono>

namespace Platform {

Random::Random(std::uint64_t value) : seed(value), engine(value) {}

Random Random::FromTime() {
    std::random_device device;
    auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // One 32-bit device value fills the high half and another the low half, so both halves of the
    // clock value get mixed.
    return Random(now ^ (static_cast<std::uint64_t>(device()) << 32) ^ device());
}

std::uint64_t Random::Below(std::uint64_t n) {
    if (n <= 1) {
        return 0;
    }
    // Reject the top partial block so every value is equally likely.
    std::uint64_t limit = (UINT64_MAX / n) * n;
    std::uint64_t x = engine();
    while (x >= limit) {
        x = engine();
    }
    return x % n;
}

int Random::UniformInt(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    // Widened before subtracting: INT_MIN..INT_MAX spans 2^32 values, which an int can't hold.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(Below(span)));
}

int Random::Range(int minInclusive, int maxExclusive) {
    return maxExclusive <= minInclusive ? minInclusive : UniformInt(minInclusive, maxExclusive - 1);
}

float Random::UniformFloat(float lo, float hi) {
    // 24 random bits over [0, 1], both ends reachable.
    float u = static_cast<float>(engine() >> 40) / static_cast<float>((1u << 24) - 1);
    return lo + (hi - lo) * u;
}

double Random::Value() {
    // The top 53 bits fit a double exactly; the largest gives 1 - 2^-53, so 1 is not reached.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

} // namespace Platform
