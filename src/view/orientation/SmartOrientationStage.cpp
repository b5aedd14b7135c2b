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
    if (DeviceOrientationHandler::_instance == tracker) {
        tracker->OnVerticalOrientationChanged.Remove(verticalListener);
    }
    if (Platform::Scene* scene = GetScene(); scene != nullptr && sizeListener != 0) {
        scene->onScreenSizeChanged.Remove(sizeListener);
    }
}

void SmartOrientationStage::Start() {
    verticalListener =
        tracker->OnVerticalOrientationChanged.Add([this](bool vert) { ChangeCanvasMatching(vert); });
    if (Platform::Scene* scene = GetScene()) {
        // The desktop window's aspect is the orientation: lay out at once on every resize.
        sizeListener =
            scene->onScreenSizeChanged.Add([this, scene] { ChangeCanvasMatching(scene->IsPortrait()); });
        ChangeCanvasMatching(scene->IsPortrait());
    }
}

void SmartOrientationStage::ChangeCanvasMatching(bool vert) {
    if (Platform::Scene* scene = GetScene()) {
        scene->Scaler().SetMatchWidthOrHeight(vert ? 0.0f : 1.0f);
        scene->ApplyScaler();
    }
    ChangeLayout(vert);
}

void SmartOrientationStage::ChangeLayout(bool orientation) {
    vertical = orientation;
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
    view->ApplyLayout(ComputeStageLayout(input));
}

void SmartOrientationStage::Refresh() {
    const Platform::Scene* scene = GetScene();
    ChangeCanvasMatching(scene != nullptr ? scene->IsPortrait() : tracker->IsVertical());
}

} // namespace SmartOrientation
