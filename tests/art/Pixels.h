#pragma once

#include "art/Bitmap.h"

#include <cstdint>
#include <functional>

namespace ArtTest {

// Straight (not premultiplied) colour of one pixel.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba At(const Art::Bitmap& bitmap, int x, int y) {
    const std::uint32_t p = bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
    Rgba c;
    c.a = static_cast<int>(p >> 24);
    if (c.a == 0) {
        return c;
    }
    c.r = static_cast<int>(((p >> 16) & 0xFF) * 255 / c.a);
    c.g = static_cast<int>(((p >> 8) & 0xFF) * 255 / c.a);
    c.b = static_cast<int>((p & 0xFF) * 255 / c.a);
    return c;
}

// Counts the pixels of the rectangle (x0, y0)-(x1, y1) that satisfy the test.
inline int Count(const Art::Bitmap& bitmap, int x0, int y0, int x1, int y1,
                 const std::function<bool(Rgba)>& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += test(At(bitmap, x, y)) ? 1 : 0;
        }
    }
    return n;
}

inline bool IsRed(Rgba c) {
    return c.a > 200 && c.r > 150 && c.g < 90 && c.b < 100;
}
inline bool IsDark(Rgba c) {
    return c.a > 200 && c.r < 70 && c.g < 70 && c.b < 80;
}

} // namespace ArtTest
