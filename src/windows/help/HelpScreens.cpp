/*
 * Builds the help windows and passes the taps on their buttons to PopUpManager. The shared base
 * covers the canvas with an opaque shade, refits the panel on each Update and plays the page sound
 * on the first one. The derived constructors add a node named Panel, which the base looks for, and
 * put their texts and buttons on it.
 */
#include "windows/help/HelpScreens.h"

#include "windows/PopUpManager.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

namespace UserWindow {

using Platform::Vec2;

HelpWindow::HelpWindow(std::string name, PopUpManager& manager) : Node(std::move(name)), manager(manager) {
    Ui::Fill(*this);
    Ui::AddShade(*this, "Shade", Palette::ScreenShade);
}

void HelpWindow::Update(float) {
    // The panel is made by the derived class, so it is found by name. The fit is repeated on each
    // update so that a changed canvas size is picked up.
    if (Platform::Node* panel = Find("Panel")) {
        Ui::FitToCanvas(*panel, *this);
    }
    // The sound waits for the first update, so a window that is merely constructed stays silent.
    if (!sounded) {
        sounded = true;
        manager.services.Play(UiSound::Shift);
    }
}

void HelpWindow::OnBack() {
    manager.Close();
}

CenterScreen::CenterScreen(PopUpManager& popUps) : HelpWindow("CenterScreen", popUps) {
    auto& panel = Ui::AddPanel(*this, "Panel", {0, 0}, {900, 640});
    Ui::AddText(panel, "HeadText", "HELP CENTRE", 54, Palette::Accent, {0, 210}, {820, 80}, true);
    Ui::AddText(panel, "InfoText", "Rules, controls, scoring and tips for Quillmoor.", 34, Palette::SoftInk,
                {0, 130}, {820, 60});
    // No games service on this platform: no leaderboards or achievements to offer.
    Ui::AddButton(panel, "Manual", "How to Play", 1, {0, 0}, {560, 110}, [this] { manager.ShowManual(); });
    Ui::AddButton(panel, "BackButton", "Back", 2, {0, -220}, {320, 104}, [this] { OnBack(); });
}

ManualScreen::ManualScreen(PopUpManager& popUps) : HelpWindow("ManualScreen", popUps) {
    auto& panel = Ui::AddPanel(*this, "Panel", {0, 0}, {900, 980});
    // The menu's own header of the manual; the game opens the manual without it.
    auto& menuPart = panel.Add<Platform::Node>("MenuScreen");
    Ui::Place(menuPart, {0, 470}, {900, 60});
    Ui::AddText(menuPart, "Brand", "Quillmoor Spider Solitaire", 30, Palette::SoftInk, {0, 0}, {880, 50});
    Ui::AddText(panel, "HeadText", "HOW TO PLAY", 54, Palette::Accent, {0, 400}, {820, 80}, true);
    // Each row ties a button to a member function, so a new page needs a row here and a handler.
    // The buttons are 118 apart, from 270 down to -202, which keeps clear of the Back row at -400.
    struct Entry {
        const char* name;
        const char* label;
        void (ManualScreen::*action)();
    };
    const Entry entries[] = {{"Rules", "Rules", &ManualScreen::OnRule},
                             {"Controls", "Controls", &ManualScreen::OnControl},
                             {"Scoring", "Scoring", &ManualScreen::OnScoring},
                             {"Daily", "Daily Challenge", &ManualScreen::OnDaily},
                             {"Tips", "Tips", &ManualScreen::OnTip}};
    float y = 270;
    for (const Entry& entry : entries) {
        // The member pointer is copied because the lambda outlives the entries array; capturing
        // entry by reference would leave it dangling.
        auto action = entry.action;
        Ui::AddButton(panel, entry.name, entry.label, 0, {0, y}, {600, 100},
                      [this, action] { (this->*action)(); });
        y -= 118;
    }
    float backX = 0;
    // Without a review handler there is no Rate Us button, and Back stays in the middle.
    if (manager.services.openReview) {
        // As in every window: Back (grey) on the left, the green button on the right.
        Ui::AddButton(panel, "Review", "Rate Us", 1, {170, -400}, {300, 100}, [this] { OnReviewApp(); });
        backX = -170;
    }
    Ui::AddButton(panel, "BackButton", "Back", 2, {backX, -400}, {300, 100}, [this] { OnBack(); });
}

void ManualScreen::OnRule() {
    manager.ShowRule();
}
void ManualScreen::OnControl() {
    manager.ShowControl();
}
void ManualScreen::OnScoring() {
    manager.ShowScoring();
}
void ManualScreen::OnDaily() {
    manager.ShowDaily();
}
void ManualScreen::OnTip() {
    manager.ShowTips();
}
void ManualScreen::OnReviewApp() {
    // The method is public and can be called without the button, so it checks the handler again.
    if (manager.services.openReview) {
        manager.services.openReview();
    }
}

BackToHelpScreen::BackToHelpScreen(PopUpManager& popUps, ManualPage page)
    : HelpWindow(PageText(page).title, popUps) {
    // The reference stays valid, as PageText hands out texts with static lifetime.
    const ManualPageText& text = PageText(page);
    auto& panel = Ui::AddPanel(*this, "Panel", {0, 0}, {1000, 1000});
    Ui::AddText(panel, "HeadText", text.title, 54, Palette::Accent, {0, 420}, {900, 80}, true);
    body = &Ui::AddText(panel, "Body", text.body, 30, Palette::Ink, {0, 20}, {880, 720});
    body->SetWrap(true);
    body->SetAlignment(Platform::HorizontalAlign::Left, Platform::VerticalAlign::Top);
    Ui::AddButton(panel, "BackButton", "Back", 2, {0, -420}, {320, 100}, [this] { OnBack(); });
}

} // namespace UserWindow
