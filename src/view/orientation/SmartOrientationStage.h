#pragma once
// The table's layout: matches the canvas to the window (width in portrait, height in landscape), then
// places every pile for the orientation and the hand setting and sizes the cards. Every step of a window
// resize lays the table out at once, the piles gliding to their new places and the card pictures
// stretched; once the tracker has seen the window settle the pictures are drawn again at their new
// pixel size. A change of the hand setting lays out at once through Refresh.

#include "platform/Node.h"
#include "view/orientation/LayoutComponents.h"

class SolitaireStageViewHelperClass;
namespace Platform {
class Scene;
}

namespace SmartOrientation {

class DeviceOrientationHandler;

class SmartOrientationStage : public Platform::Node {
public:
    SmartOrientationStage(SolitaireStageViewHelperClass& view_, DeviceOrientationHandler& tracker_);
    ~SmartOrientationStage() override;

    // Subscribes to the window and the tracker and lays the table out once.
    void Start();
    void ChangeCanvasMatching(bool vert, bool glide = false, bool crisp = true);
    void ChangeLayout(bool orientation, bool glide = false, bool crisp = true);
    // Lays out again with the tracker's current orientation and the current hand setting.
    void Refresh();
    bool IsVertical() const { return vertical; }
    // How often the table was laid out (the tests count re-layouts).
    int LayoutCount() const { return layouts; }

private:
    SolitaireStageViewHelperClass* view;
    DeviceOrientationHandler* tracker;
    bool vertical = false;
    Platform::Scene* subscribedScene = nullptr;
    int resizeListener = 0;
    int settledListener = 0;
    int verticalListener = 0;
    int layouts = 0;
    ResolutionTablet tablet;
};

} // namespace SmartOrientation
