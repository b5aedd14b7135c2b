/*
 * Builds a picture tile out of a frame, a tappable picture and a check mark, and fits the picture
 * to the tile when InitButton hands it over.
 */
#include "screens/settings/PanelControl.h"

#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

namespace Ui = UserWindow::Ui;

PanelControl::PanelControl(std::string name, Platform::Vec2 s) : Node(std::move(name)), size(s) {
    SetSize(s);
    checkMarkPanelObj = &Ui::AddImage(
        *this, "Frame",
        UserWindow::Skin::Pill(static_cast<int>(s.x + 20), static_cast<int>(s.y + 20), 0xFFF2C94C), {0, 0},
        {s.x + 20, s.y + 20});
    static_cast<Platform::Image*>(checkMarkPanelObj)
        ->SetTexture(UserWindow::Skin::Inset(static_cast<int>(s.x + 24), static_cast<int>(s.y + 24)));
    static_cast<Platform::Image*>(checkMarkPanelObj)->SetColor({242, 201, 76, 255});
    auto& button = Add<UserWindow::Ui::TapButton>("Picture");
    Ui::Place(button, {0, 0}, s);
    buttonImage = &button;
    checkMarkObj = &Ui::AddImage(*this, "Check", UserWindow::Skin::CheckMark(56),
                                 {s.x / 2 - 24, -s.y / 2 + 24}, {56, 56});
    static_cast<Platform::Image*>(checkMarkObj)->SetColor({61, 163, 93, 255});
    // The name resolves to this class's own SetActive, so only the frame and the check are hidden;
    // the tile itself stays active.
    SetActive(false);
}

void PanelControl::InitButton(std::shared_ptr<Platform::Texture> sprite, std::function<void()> action) {
    // The tile keeps the picture's width-to-height ratio within its size.
    if (sprite && sprite->Height() > 0) {
        // The sprite is measured here because it is moved away below. With a 280 by 158 tile, a
        // 320 by 180 picture has ratio 1.778 against 1.772, so the width limits it and the result
        // is 280 by 157.5.
        float ratio = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
        Platform::Vec2 fitted = ratio > size.x / size.y ? Platform::Vec2{size.x, size.x / ratio}
                                                        : Platform::Vec2{size.y * ratio, size.y};
        buttonImage->SetSizeDelta(fitted);
    }
    buttonImage->SetTexture(std::move(sprite));
    static_cast<Ui::TapButton*>(buttonImage)->onClick = std::move(action);
}

void PanelControl::SetActive(bool isActive) {
    checkMarkPanelObj->Node::SetActive(isActive);
    checkMarkObj->Node::SetActive(isActive);
}
