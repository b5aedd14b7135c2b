#pragma once

#include "platform/Image.h"
#include "platform/Text.h"
#include "windows/BackKeyHandler.h"
#include "windows/WindowServices.h"
#include "windows/content/ResultButtonData.h"
#include "windows/content/ResultButtonIniter.h"

#include <vector>

namespace UserWindow {

// What every content window shares: a shade over what lies below, a panel, and a row of buttons built
// from ResultButtonData in list order.
class ContentWindow : public Platform::Node, public BackKeyHandler {
public:
    // fitMarginY of the end-of-game windows: the table's top band and the HUD's row, each about 140.
    static constexpr float END_OF_GAME_MARGIN = 300;
    ContentWindow(std::string name, Platform::Vec2 panelSize, const WindowServices* services);

    Platform::Image& PanelImage() { return *panel; }
    Platform::Node& ButtonsRT() { return *buttonsRT; }
    std::vector<ResultButtonIniter*> Buttons() const;
    void Update(float dt) override;
    // The back key takes the dismissing button ("Cancel", "Close", "Back"), or the only button. A
    // window that asks for a real choice (none of these among several) stays until the player makes it.
    void OnBackKey() override;
    ResultButtonIniter* DismissButton() const;

    // The row's order of the given buttons: dismissing (colour 2) first, confirming (colour 1) last.
    static std::vector<ResultButtonData> InRowOrder(std::vector<ResultButtonData> buttons);

protected:
    // Copies of the button template under buttonsRT, one per record, centred in a row, in InRowOrder.
    void BuildButtons(const std::vector<ResultButtonData>& buttonData);
    // Resizes the panel and keeps the button row at its bottom.
    void SetPanelHeight(float height);
    // Button size for n buttons across the panel.
    Platform::Vec2 ButtonSize(std::size_t count) const;

    const WindowServices* services;
    Platform::Vec2 panelSize;
    Platform::Image* panel;
    Platform::Node* buttonsRT;
    bool buttonsShowAds = false;
    // Room kept free above and below the panel, together (the end-of-game windows keep the table's
    // top band and the HUD's buttons in sight).
    float fitMarginY = 30;
};

} // namespace UserWindow
