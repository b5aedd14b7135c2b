/*
 * Keeps the canvas scale and the pile layout in step with the window. Start subscribes to three
 * events, and each handler ends in ChangeCanvasMatching, which updates the scaler and then lets
 * ChangeLayout build a StageLayoutInput for the view. A raw size change asks for a glide without
 * crisp pictures; the tracker's two later events ask for crisp ones.
 */
#include "view/orientation/SmartOrientationStage.h"

#include "platform/Logger.h"
#include "platform/Scene.h"
#include "settings/records/GameSettings.h"
#include "view/layout/StageLayout.h"
#include "view/orientation/DeviceOrientationHandler.h"
#include "view/stage/SolitaireStageViewHelperClass.h"

namespace SmartOrientation {

SmartOrientationStage::SmartOrientationStage(SolitaireStageViewHelperClass& view_,
                                             DeviceOrientationHandler& tracker_)
    : Platform::Node("SmartOrientationStage"), view(&view_), tracker(&tracker_) {}

SmartOrientationStage::~SmartOrientationStage() {
    if (subscribedScene != nullptr) {
        subscribedScene->onScreenSizeChanged.Remove(resizeListener);
    }
    // A destroyed tracker no longer stands in _instance, so this comparison tells whether the
    // pointer may still be used, without dereferencing it.
    if (DeviceOrientationHandler::_instance == tracker) {
        tracker->OnVerticalOrientationChanged.Remove(verticalListener);
        tracker->OnScreenSettled.Remove(settledListener);
    }
}

void SmartOrientationStage::Start() {
    verticalListener =
        tracker->OnVerticalOrientationChanged.Add([this](bool vert) { ChangeCanvasMatching(vert, true); });
    // OnScreenSettled is raised only without a change of orientation, so the tracker's flag still
    // matches the window.
    settledListener = tracker->OnScreenSettled.Add([this] { ChangeCanvasMatching(tracker->IsVertical(), true); });
    if (Platform::Scene* scene = GetScene()) {
        subscribedScene = scene;
        // The new size shows at once; nothing of the old layout is left cut off by the window's edge.
        resizeListener = scene->onScreenSizeChanged.Add([this] {
            if (subscribedScene != nullptr) {
                ChangeCanvasMatching(subscribedScene->IsPortrait(), true, false);
            }
        });
        ChangeCanvasMatching(scene->IsPortrait());
    }
}

void SmartOrientationStage::ChangeCanvasMatching(bool vert, bool glide, bool crisp) {
    if (Platform::Scene* scene = GetScene()) {
        // The reference resolution and the match must be set before ApplyScaler, and all three
        // steps come before ChangeLayout, which reads the resulting CanvasSize.
        tablet.Apply(scene->Scaler(), scene->Screen().width, scene->Screen().height);
        scene->Scaler().SetMatchWidthOrHeight(vert ? 0.0f : 1.0f);
        scene->ApplyScaler();
    }
    ChangeLayout(vert, glide, crisp);
}

void SmartOrientationStage::ChangeLayout(bool orientation, bool glide, bool crisp) {
    vertical = orientation;
    ++layouts;
    Platform::LogDebug(std::string("orientation ") + (orientation ? "true" : "false"));
    const Platform::Scene* scene = GetScene();
    if (scene == nullptr) {
        return;
    }
    StageLayoutInput input;
    input.canvasSize = scene->CanvasSize();
    input.screenWidth = scene->Screen().width;
    input.screenHeight = scene->Screen().height;
    input.isVertical = orientation;
    input.isLeftHand = GameSettings::Instance().isHandSet;
    view->ApplyLayout(input, glide, crisp);
}

void SmartOrientationStage::Refresh() {
    const Platform::Scene* scene = GetScene();
    // The window is asked first because the tracker lags behind a resize by its second of calm.
    ChangeCanvasMatching(scene != nullptr ? scene->IsPortrait() : tracker->IsVertical());
}

} // namespace SmartOrientation
