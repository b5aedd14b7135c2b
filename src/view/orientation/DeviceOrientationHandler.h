#pragma once
// Follows the screen orientation. On the desktop the window's aspect is the device orientation, so a
// resize across the square is a rotation. The tracker waits until the window has kept its size for a
// second: a window edge dragged back and forth settles first, and what is costly to redo (the table's
// pictures at their new pixel size) follows once. The table's layout itself follows every step at once.

#include "platform/Event.h"
#include "platform/Node.h"

namespace SmartOrientation {

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

class DeviceOrientationHandler : public Platform::Node {
public:
    static constexpr double DELAY_IN_SECONDS = 1.0;

    DeviceOrientationHandler();
    ~DeviceOrientationHandler() override;
    static DeviceOrientationHandler* _instance;

    DeviceOrientation deviceOrientation() const;
    static bool isOrientationAllowed(DeviceOrientation orientation);
    void ApplyOrientation(DeviceOrientation orientation);
    // Applies the current orientation at once (start, or a test that resized the window).
    void Start();
    void Update(float dt) override;
    bool IsVertical() const { return isVertical; }

    Platform::Event<DeviceOrientation> OnDeviceOrientationChanged;
    Platform::Event<DeviceOrientation> OnScreenOrientationChanged;
    Platform::Event<bool> OnVerticalOrientationChanged;
    // The window settled at a new size in the same orientation (a change of orientation raises the
    // orientation events instead).
    Platform::Event<> OnScreenSettled;
    // Whether a size change waits for its second of calm.
    bool IsSettling() const { return settling; }

    DeviceOrientation currentOrientation = DeviceOrientation::Portrait;
    double localTimer = 0;
    bool isVertical = true;

private:
    int lastWidth = 0;
    int lastHeight = 0;
    bool settling = false;
};

} // namespace SmartOrientation
