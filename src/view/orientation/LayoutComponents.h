#pragma once
// The small layout components in their desktop form. A desktop window has no cut-out and no banner, so
// the safe area is the whole window and the cut-out and banner shifts come to nothing; the tablet
// resolution does matter: a squarish landscape window lays out on a taller reference canvas.

#include "platform/Math.h"
#include "platform/Node.h"

namespace Platform {
class CanvasScaler;
}

namespace SmartOrientation {

class DeviceOrientationHandler;

// Landscape windows nearly square (longer side over shorter below TABLET_ASPECT, as on tablets) use the
// tablet reference resolution, so the table's ten columns and the panels keep their room across.
class ResolutionTablet {
public:
    static constexpr float TABLET_ASPECT = 1.51f;

    explicit ResolutionTablet(Platform::Vec2 resolution = {1500, 1500}) : resolution(resolution) {}
    // Sets the scaler's landscape reference for a window of this size; portrait keeps its own.
    void Apply(Platform::CanvasScaler& scaler, int pixelWidth, int pixelHeight);
    static bool IsTablet(int pixelWidth, int pixelHeight);

    Platform::Vec2 resolution;

private:
    bool remembered = false;
    Platform::Vec2 orginResolution;
};

// Where an element goes to stay clear of the screen's unsafe edges: d = ratio - addDistance, or 1 when
// that is not above 0 (never a division by zero).
struct SafeAreaShift {
    float ratio = 1;
    float addDistance = 0;
    float value = 0;

    // Tall screens (portrait): moved down by the unsafe height at the top.
    Platform::Vec2 Tall(Platform::Vec2 origin, float screenHeight, float safeHeight) const;
    // Wide screens (landscape): moved across by the unsafe width.
    Platform::Vec2 Wide(Platform::Vec2 origin, float screenWidth, float safeWidth) const;
    float Divisor() const;
};

// Writes every change of the orientation flag to the log (a diagnostic listener).
class ChangeOrient : public Platform::Node {
public:
    explicit ChangeOrient(DeviceOrientationHandler& tracker);
    ~ChangeOrient() override;

private:
    DeviceOrientationHandler& tracker;
    int listener = 0;
};

} // namespace SmartOrientation
