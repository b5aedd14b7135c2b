#pragma once

#include "platform/Math.h"

namespace SmartOrientation {

// The size of a card item in canvas units for a screen of the given pixel size. Landscape, with
// a = width / height: max(103 a, 165) x max(123 a, 220). Portrait, with p = height / width:
// max(60 p, 125) x max(80 p, 165). Screens with a side of zero count as 1 x 1.
Platform::Vec2 CardSize(int screenWidth, int screenHeight, bool isVertical);

} // namespace SmartOrientation
