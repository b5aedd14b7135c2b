/*
 * Derives a portrait or landscape orientation from the window's size and reports it through
 * events. Start applies the orientation without waiting; afterwards Update compares the size each
 * time it runs, restarts localTimer when it differs, and acts once the timer has reached
 * DELAY_IN_SECONDS. A change of orientation then goes through ApplyOrientation, while a resize
 * that keeps the orientation raises OnScreenSettled alone.
 */
#include "view/orientation/DeviceOrientationHandler.h"

#include "platform/Scene.h"

namespace SmartOrientation {

DeviceOrientationHandler* DeviceOrientationHandler::_instance = nullptr;

DeviceOrientationHandler::DeviceOrientationHandler() : Platform::Node("DeviceOrientationHandler") {
    _instance = this;
}

DeviceOrientationHandler::~DeviceOrientationHandler() {
    // A tracker constructed later has taken over _instance; destroying the older one must not
    // clear it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

DeviceOrientation DeviceOrientationHandler::deviceOrientation() const {
    const Platform::Scene* scene = GetScene();
    if (scene == nullptr) {
        return DeviceOrientation::Unknown;
    }
    return scene->IsPortrait() ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

bool DeviceOrientationHandler::isOrientationAllowed(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::Portrait ||
           orientation == DeviceOrientation::PortraitUpsideDown ||
           orientation == DeviceOrientation::LandscapeLeft ||
           orientation == DeviceOrientation::LandscapeRight;
}

void DeviceOrientationHandler::Start() {
    if (const Platform::Scene* scene = GetScene()) {
        lastWidth = scene->Screen().width;
        lastHeight = scene->Screen().height;
    }
    settling = false;
    const DeviceOrientation now = deviceOrientation();
    ApplyOrientation(isOrientationAllowed(now) ? now : DeviceOrientation::Portrait);
}

void DeviceOrientationHandler::ApplyOrientation(DeviceOrientation orientation) {
    // Restarting the timer also holds back Update's next comparison of orientations for a further
    // second.
    localTimer = 0;
    currentOrientation = orientation;
    OnDeviceOrientationChanged.Raise(orientation);
    OnScreenOrientationChanged.Raise(orientation);
    // Set between the events: listeners of the two above still read the former isVertical, those
    // of the one below read the new one.
    isVertical =
        orientation == DeviceOrientation::Portrait || orientation == DeviceOrientation::PortraitUpsideDown;
    OnVerticalOrientationChanged.Raise(isVertical);
}

void DeviceOrientationHandler::Update(float dt) {
    const Platform::Scene* scene = GetScene();
    if (scene == nullptr) {
        return;
    }
    if (scene->Screen().width != lastWidth || scene->Screen().height != lastHeight) {
        // Every step of a resize starts the second of calm anew.
        lastWidth = scene->Screen().width;
        lastHeight = scene->Screen().height;
        settling = true;
        localTimer = 0;
        return;
    }
    if (localTimer < DELAY_IN_SECONDS) {
        localTimer += dt;
        GetScene()->WakeIn(DELAY_IN_SECONDS - localTimer);
        return;
    }
    const DeviceOrientation now = deviceOrientation();
    // From 1600x900, settling at 900x1600 applies Portrait, while settling at 1400x900 raises only
    // OnScreenSettled.
    if (isOrientationAllowed(now) && now != currentOrientation) {
        settling = false;
        ApplyOrientation(now);
    } else if (settling) {
        settling = false;
        OnScreenSettled.Raise();
    }
}

} // namespace SmartOrientation
