#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A broken promise of the reader under test: say which one and abort, so libFuzzer keeps the input.
inline void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

inline std::string AsText(const unsigned char* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
