/*
 * Scales a card with the screen's aspect ratio and gives each side its own minimum, so a minimum
 * can change the card's proportions.
 */
#include "view/layout/CardSize.h"

#include <algorithm>

namespace SmartOrientation {

Platform::Vec2 CardSize(int screenWidth, int screenHeight, bool isVertical) {
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    if (isVertical) {
        const float p = h / w;
        return {std::max(60 * p, 125.0f), std::max(80 * p, 165.0f)};
    }
    // At 1920 x 1080 a is about 1.78: the width comes to about 183, and the height, about 219, is
    // raised to 220.
    const float a = w / h;
    return {std::max(103 * a, 165.0f), std::max(123 * a, 220.0f)};
}

} // namespace SmartOrientation
