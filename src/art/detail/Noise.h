#pragma once

#include <cstdint>

namespace Art::Detail {

// Integer hash noise: the same inputs give the same value on every platform and compiler.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// Uniform in [0, 1).
float HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// Smooth value noise in [0, 1) with one lattice step per unit.
float ValueNoise(float x, float y, std::uint32_t seed);
// Sum of octaves of value noise, normalised to [0, 1).
float FractalNoise(float x, float y, int octaves, std::uint32_t seed);

} // namespace Art::Detail
