/*
 * Shows a column of up to five choices above a shade, reusing buttons built once in the
 * constructor. Each show call first hides the old menu, then fills buttons from the front, one per
 * model, and lays out the column. The active flags of the buttons carry the state: the layout
 * counts them and isOpened reads the first. After Start, a change of orientation alters the bottom
 * padding and lays the column out again.
 */
#include "screens/hud/PopUpWindow.h"

#include "platform/ContractError.h"
#include "platform/Scene.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

namespace HUD {

namespace {
constexpr Platform::Vec2 BUTTON_SIZE{560, 104};
constexpr float SPACING = 22;
} // namespace

PopUpWindow::PopUpWindow() : Node("PopUpMenu") {
    UserWindow::Ui::Fill(*this);
    // A tap beside the menu closes it.
    shade = &UserWindow::Ui::AddShade(*this, "MenuShade", {6, 12, 16, 90});
    shade->onPointerClick = [this](const Platform::PointerEvent&) { hide(); };
    column = &Add<Platform::Node>("Buttons");
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        auto& button = column->Add<PopUpButton>("PopUpButton" + std::to_string(i), BUTTON_SIZE);
        popUpButtons.push_back(&button);
    }
    hide();
}

PopUpWindow::~PopUpWindow() {
    // The scene's callback captures this, so it must be removed before the menu goes. The scene
    // has to be alive at that point.
    if (subscribedScene != nullptr) {
        subscribedScene->onOrientationChanged.Remove(subscription);
    }
}

void PopUpWindow::Start(Platform::Scene& scene) {
    // Later calls do nothing, even with another scene, so there is one subscription to remove.
    if (subscribedScene != nullptr) {
        return;
    }
    subscribedScene = &scene;
    subscription = scene.onOrientationChanged.Add([this](bool portrait) { ChangeOffsetY(portrait); });
    ChangeOffsetY(scene.IsPortrait());
}

void PopUpWindow::ChangeOffsetY(bool isPortrait) {
    bottomPadding = isPortrait ? portraitYoffset : lanscapeYoffset;
    LayOut();
}

void PopUpWindow::LayOut() {
    // A vertical layout from the bottom: padding left and right 30, top 0, bottom by orientation.
    column->SetAnchors({0.5f, 0}, {0.5f, 0});
    column->SetPivot({0.5f, 0});
    column->SetAnchoredPosition({0, static_cast<float>(bottomPadding)});
    int shown = 0;
    for (auto* button : popUpButtons) {
        shown += button->IsActive() ? 1 : 0;
    }
    // Three shown buttons give 3 * 104 + 2 * 22 = 356, and the loop below places them at 126, 0
    // and -126, first on top. The max keeps the gap count from going negative when none is shown.
    float height = shown * BUTTON_SIZE.y + std::max(0, shown - 1) * SPACING;
    column->SetSizeDelta({BUTTON_SIZE.x + 60, height});
    float y = height / 2 - BUTTON_SIZE.y / 2;
    for (auto* button : popUpButtons) {
        if (button->IsActive()) {
            UserWindow::Ui::Place(*button, {0, y}, BUTTON_SIZE);
            y -= BUTTON_SIZE.y + SPACING;
        }
    }
}

void PopUpWindow::show(const ButtonModel& button) {
    show(std::vector<ButtonModel>{button});
}

void PopUpWindow::show(const std::vector<ButtonModel>& buttons) {
    // Switches off buttons left from a longer earlier menu. As it runs before the size check, a
    // list that is too long throws with the menu closed.
    hide();
    if (buttons.size() > popUpButtons.size()) {
        throw Platform::ContractError("The menu has " + std::to_string(popUpButtons.size()) +
                                      " buttons, not " + std::to_string(buttons.size()));
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ButtonModel& model = buttons[i];
        bool hasAction = static_cast<bool>(model.getAction());
        popUpButtons[i]->SetUp(
            model.getTitle(), hasAction, hasAction ? model.getAction() : [this] { hide(); });
        // Named by its caption, so a test or a script finds it as the player does.
        popUpButtons[i]->SetName(model.getTitle());
        popUpButtons[i]->SetActive(true);
    }
    // Has to follow the activation above, since LayOut counts and places active buttons only.
    LayOut();
    Node::SetActive(true);
}

void PopUpWindow::hide() {
    Node::SetActive(false);
    for (auto* button : popUpButtons) {
        button->SetActive(false);
    }
}

bool PopUpWindow::isOpened() const {
    // Buttons are filled from index 0, so the first one stands for any menu with at least one
    // entry.
    return !popUpButtons.empty() && popUpButtons[0]->IsActive();
}

} // namespace HUD
