#pragma once

#include "platform/Math.h"

namespace Platform {

// Maps the reference resolution to the window: the scale is a log-space blend between matching the width
// (match 0) and matching the height (match 1). Landscape and portrait windows use their own reference.
class CanvasScaler {
public:
    void SetReferenceResolutions(Vec2 landscape, Vec2 portrait);
    void SetReferenceResolution(Vec2 both) { SetReferenceResolutions(both, both); }
    Vec2 LandscapeReference() const { return landscape; }
    Vec2 PortraitReference() const { return portrait; }
    Vec2 ReferenceFor(int pixelWidth, int pixelHeight) const;
    void SetMatchWidthOrHeight(float match);
    float MatchWidthOrHeight() const { return match; }

    // Canvas units to pixels for a window of this size.
    float ScaleFor(int pixelWidth, int pixelHeight) const;

private:
    Vec2 landscape{1920, 1080};
    Vec2 portrait{1080, 1920};
    float match = 0;
};

} // namespace Platform
