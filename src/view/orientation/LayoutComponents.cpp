/*
 * Holds three small helpers for fitting the interface to the window: a choice of landscape
 * reference resolution by aspect, offsets for unsafe screen edges, and a logger of the orientation
 * flag. They do not depend on each other.
 */
#include "view/orientation/LayoutComponents.h"

#include "platform/CanvasScaler.h"
#include "platform/Logger.h"
#include "view/orientation/DeviceOrientationHandler.h"

#include <algorithm>
#include <string>

namespace SmartOrientation {

bool ResolutionTablet::IsTablet(int pixelWidth, int pixelHeight) {
    const int longer = std::max(pixelWidth, pixelHeight);
    // At least 1, so a window of zero height does not divide by zero.
    const int shorter = std::max(1, std::min(pixelWidth, pixelHeight));
    // 1200x900 gives 1.33 and counts as a tablet; 1920x1080 gives 1.78 and does not; a window
    // taller than wide is ruled out first.
    return pixelWidth >= pixelHeight && static_cast<float>(longer) / static_cast<float>(shorter) < TABLET_ASPECT;
}

void ResolutionTablet::Apply(Platform::CanvasScaler& scaler, int pixelWidth, int pixelHeight) {
    // The scaler's own landscape reference is saved once, before the first overwrite; read later,
    // it could already be the tablet one.
    if (!remembered) {
        orginResolution = scaler.LandscapeReference();
        remembered = true;
    }
    scaler.SetReferenceResolutions(IsTablet(pixelWidth, pixelHeight) ? resolution : orginResolution,
                                   scaler.PortraitReference());
}

float SafeAreaShift::Divisor() const {
    const float d = ratio - addDistance;
    return d > 0 ? d : 1.0f;
}

Platform::Vec2 SafeAreaShift::Tall(Platform::Vec2 origin, float screenHeight, float safeHeight) const {
    // The fixed value counts only when there is an unsafe part. With divisor 1, value 0, a screen
    // of 2000 and a safe height of 1900, y drops by 100.
    const float extra = safeHeight == screenHeight ? 0.0f : value;
    return {origin.x, origin.y + (safeHeight - screenHeight) / Divisor() + extra};
}

Platform::Vec2 SafeAreaShift::Wide(Platform::Vec2 origin, float screenWidth, float safeWidth) const {
    return {origin.x + (screenWidth - safeWidth) / Divisor() + value, origin.y};
}

ChangeOrient::ChangeOrient(DeviceOrientationHandler& tracker) : Node("ChangeOrient"), tracker(tracker) {
    listener = tracker.OnVerticalOrientationChanged.Add(
        [](bool vertical) { Platform::LogInfo(std::string("vertical ") + (vertical ? "true" : "false")); });
}

ChangeOrient::~ChangeOrient() {
    // Compares addresses without touching the tracker, which may already be destroyed; its
    // destructor clears _instance.
    if (DeviceOrientationHandler::_instance == &tracker) {
        tracker.OnVerticalOrientationChanged.Remove(listener);
    }
}

} // namespace SmartOrientation
