/*
 * Turns lattice coordinates and a seed into repeatable pseudo-random values. Hash mixes the bits,
 * HashUnit scales them to a fraction, ValueNoise blends the four corners of a cell, and
 * FractalNoise adds layers of that.
 */
#include "art/detail/Noise.h"

#include <cmath>

namespace Art::Detail {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned products wrap modulo 2^32, so overflow is part of the mixing.
    std::uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float ValueNoise(float x, float y, std::uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Offset keeps negative lattice points distinct after the unsigned cast.
    const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx) + 0x40000000);
    const auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy) + 0x40000000);
    float tx = x - fx;
    float ty = y - fy;
    // Smoothstep flattens the slope at cell edges, hiding creases: 0.25 becomes 0.15625.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = HashUnit(ix, iy, seed);
    const float b = HashUnit(ix + 1, iy, seed);
    const float c = HashUnit(ix, iy + 1, seed);
    const float d = HashUnit(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Needs at least one octave, as the sum is divided by the total weight; three octaves weigh 1 +
// 0.5 + 0.25 = 1.75.
float FractalNoise(float x, float y, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 7919u) * weight;
        total += weight;
        weight *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    return sum / total;
}

} // namespace Art::Detail
