/*
 * Picks a reference resolution by window orientation and derives one scale from the width and
 * height ratios.
 */
#include "platform/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void CanvasScaler::SetReferenceResolutions(Vec2 landscapeReference, Vec2 portraitReference) {
    landscape = landscapeReference;
    portrait = portraitReference;
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    match = std::clamp(value, 0.0f, 1.0f);
}

Vec2 CanvasScaler::ReferenceFor(int pixelWidth, int pixelHeight) const {
    // A square window counts as landscape.
    return pixelHeight > pixelWidth ? portrait : landscape;
}

float CanvasScaler::ScaleFor(int pixelWidth, int pixelHeight) const {
    Vec2 reference = ReferenceFor(pixelWidth, pixelHeight);
    // Non-positive sizes have no usable logarithm, so the scale falls back to 1.
    if (pixelWidth <= 0 || pixelHeight <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1;
    }
    // At 3840x1080 against 1920x1080 the logs are 1 and 0; match 0.5 gives 2^0.5, about 1.41.
    float logWidth = std::log2(static_cast<float>(pixelWidth) / reference.x);
    float logHeight = std::log2(static_cast<float>(pixelHeight) / reference.y);
    return std::exp2(Lerp(logWidth, logHeight, match));
}

} // namespace Platform
