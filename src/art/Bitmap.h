#pragma once

#include <cstdint>
#include <vector>

namespace Art {

// Premultiplied ARGB32 pixels as cairo makes them (CAIRO_FORMAT_ARGB32, native-endian uint32), row-major,
// stride == width.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

} // namespace Art
