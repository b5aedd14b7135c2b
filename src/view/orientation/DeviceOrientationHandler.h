#pragma once
// Follows the screen orientation. On the desktop the window's aspect is the device orientation, so a
// resize across the square is a rotation. After a change the tracker waits a second before it takes the
// next one, so a window dragged back and forth settles before the layouts follow.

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

    DeviceOrientation currentOrientation = DeviceOrientation::Portrait;
    double localTimer = 0;
    bool isVertical = true;
};

} // namespace SmartOrientation
