#pragma once

#include "art/Bitmap.h"

namespace Art {

// medal follows MedalType: 0 none (an empty, greyed place), 1 bronze, 2 silver, 3 gold; -1 a month outside
// the tournament ("no medal yet"). size x size pixels.
Bitmap RenderMedal(int medal, int size);

} // namespace Art
