/*
 * Shows a heading, a wrapped message and a row of buttons. Init only stores the three; Build puts
 * them on screen, so Init has to come first.
 */
#include "windows/content/DialogWindowScreen.h"

#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

namespace UserWindow {

DialogWindowScreen::DialogWindowScreen(const WindowServices* services)
    : ContentWindow("DialogWindow", {940, 580}, services) {
    headText = &Ui::AddText(PanelImage(), "HeadText", "", 52, Palette::Accent, {0, 200}, {860, 80}, true);
    infoText = &Ui::AddText(PanelImage(), "InfoText", "", 38, Palette::Ink, {0, 30}, {840, 240});
    infoText->SetWrap(true);
}

void DialogWindowScreen::Init(std::string head, std::string info, std::vector<ResultButtonData> buttons) {
    headData = std::move(head);
    infoData = std::move(info);
    buttonData = std::move(buttons);
}

void DialogWindowScreen::Build() {
    // Capitals are applied to the heading only; the message is shown exactly as given.
    headText->SetText(TitleText(headData));
    infoText->SetText(infoData);
    BuildButtons(buttonData);
}

} // namespace UserWindow
