#pragma once

#include "art/SoundClip.h"

#include <cstdint>
#include <vector>

namespace Art {

// The eight sound kinds the table plays, in the order of the sound settings' clip lists.
enum class SoundKind { Shift, Foley, Creack, Up, Down, Error, Win, Claps };
inline constexpr int SOUND_KIND_COUNT = 8;

// Two or three variants of the kind, synthesised at 44.1 kHz: the same kind and seed give the same samples.
// Clips fade in and out, peak well below full scale, and last under 0.6 s (Win about 1.2 s, Claps about 2 s).
// Throws std::invalid_argument for a value outside the enumeration.
std::vector<SoundClip> SynthesiseClips(SoundKind kind, std::uint32_t seed);

} // namespace Art
