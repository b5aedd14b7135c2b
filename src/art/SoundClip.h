#pragma once

#include <cstdint>
#include <vector>

namespace Art {

// Mono 16-bit samples.
struct SoundClip {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

} // namespace Art
