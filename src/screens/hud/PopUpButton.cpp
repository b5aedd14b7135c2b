/*
 * A textured menu button that can take key focus, tints itself while held, and on a click runs the
 * action last given to SetUp, provided it is interactable.
 */
#include "screens/hud/PopUpButton.h"

#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <cmath>

namespace HUD {

namespace Palette = UserWindow::Palette;

PopUpButton::PopUpButton(std::string name, Platform::Vec2 size) : Image(std::move(name)) {
    SetTakesHits(true);
    SetKeyFocusable(true);
    // The texture is made in whole numbers, so a height of 103.6 asks for 104, while the node
    // keeps its exact size.
    SetTexture(UserWindow::Skin::Button(0, static_cast<int>(std::lround(size.x)),
                                        static_cast<int>(std::lround(size.y))));
    SetSize(size);
    title = &UserWindow::Ui::AddText(*this, "Title", "", size.y * 0.4f, Palette::White, {0, size.y * 0.03f},
                                     size, true);
}

void PopUpButton::SetUp(std::string title_name, bool isInteractable, std::function<void()> click_action) {
    title->SetText(std::move(title_name));
    interactable = isInteractable;
    title->SetColor(interactable ? Palette::White : Palette::Grey);
    action = std::move(click_action);
}

bool PopUpButton::OnPointerDown(const Platform::PointerEvent&) {
    if (interactable) {
        SetColor(Palette::Pressed);
    }
    return true;
}

bool PopUpButton::OnPointerUp(const Platform::PointerEvent&) {
    SetColor(Palette::White);
    return true;
}

bool PopUpButton::OnPointerClick(const Platform::PointerEvent&) {
    SetColor(Palette::White);
    if (interactable && action) {
        // Runs a copy because the action may call SetUp on this same button, which assigns to the
        // member and would destroy the callable while it is still executing.
        auto run = action;
        run();
    }
    return true;
}

} // namespace HUD
