#pragma once

#include "art/Bitmap.h"

namespace Art {

// Soft golden rays from the centre fading outwards, for the win badge to turn behind. size x size pixels.
Bitmap RenderSunburst(int size, int rays = 16);

} // namespace Art
