/*
 * Offers the scene's back event to the windows first and to the HUD when Back() returns false. The
 * subscription captures this, so it must end with the object.
 */
#include "screens/flow/BackKey.h"

#include "platform/Scene.h"
#include "screens/hud/HUDController.h"
#include "windows/PopUpManager.h"

BackKey::BackKey(Platform::Scene& scene_, UserWindow::PopUpManager& windows_, HUDController& hud_)
    : scene(scene_), windows(windows_), hud(hud_), subscription(scene.onBack.Add([this] { Press(); })) {}

BackKey::~BackKey() {
    scene.onBack.Remove(subscription);
}

void BackKey::Press() {
    if (!windows.Back()) {
        hud.OnBackKey();
    }
}
