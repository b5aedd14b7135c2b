/*
 * Shows a medal picture with a larger glow at the same spot, a text and buttons. Init puts the
 * picture and the text in place at once, while the buttons wait in buttonData until Build.
 */
#include "windows/content/EarnMedalWindowsScreen.h"

#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

namespace UserWindow {

EarnMedalWindowsScreen::EarnMedalWindowsScreen(const WindowServices* services)
    : ContentWindow("EarnMedalWindow", {900, 760}, services) {
    // Shares the medal's centre; at 420 against 260 it reaches 80 beyond the medal on each side.
    Ui::AddImage(PanelImage(), "Glow", Skin::WinLogo(420), {0, 170}, {420, 420}).SetAlpha(0.45f);
    medalImage = &Ui::AddImage(PanelImage(), "Medal", nullptr, {0, 170}, {260, 260});
    infoText = &Ui::AddText(PanelImage(), "InfoText", "", 40, Palette::Ink, {0, -80}, {820, 160});
    infoText->SetWrap(true);
}

void EarnMedalWindowsScreen::Init(std::shared_ptr<Platform::Texture> medalSprite, std::string info,
                                  std::vector<ResultButtonData> buttons) {
    infoText->SetText(std::move(info));
    medalImage->SetTexture(std::move(medalSprite));
    buttonData = std::move(buttons);
}

void EarnMedalWindowsScreen::Build() {
    BuildButtons(buttonData);
}

} // namespace UserWindow
