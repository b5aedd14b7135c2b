#pragma once

#include "platform/Image.h"
#include "screens/hud/ButtonModel.h"
#include "screens/hud/PopUpButton.h"

#include <vector>

namespace Platform {
class Scene;
}

namespace HUD {

// The small menu of choices over the bottom panel. It holds four buttons, enough for the largest menu.
class PopUpWindow : public Platform::Node {
public:
    static constexpr int BUTTON_COUNT = 5;

    PopUpWindow();
    ~PopUpWindow() override;

    void show(const ButtonModel& button);
    // Raises a layout error when there are more models than buttons.
    void show(const std::vector<ButtonModel>& buttons);
    void hide();
    bool isOpened() const;
    void ChangeOffsetY(bool isPortrait);

    // Follows the scene's orientation from now on.
    void Start(Platform::Scene& scene);

    int portraitYoffset = 230;
    int lanscapeYoffset = 160;
    std::vector<PopUpButton*> popUpButtons;

private:
    void LayOut();
    Platform::Image* shade;
    Platform::Node* column;
    Platform::Scene* subscribedScene = nullptr;
    int subscription = 0;
    int bottomPadding = 0;
};

} // namespace HUD
