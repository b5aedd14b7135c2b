/*
 * Lays out the shade, panel and button row that content windows share, and decides what the back
 * key does in them. A derived window adds its own content to the panel and calls BuildButtons with
 * its records. The nodes under buttonsRT are the only list of built buttons: Buttons() searches
 * them afresh, and DismissButton chooses from that result. Update refits the panel to the canvas
 * with the current fitMarginY.
 */
#include "windows/content/ContentWindow.h"

#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <algorithm>

namespace UserWindow {

ContentWindow::ContentWindow(std::string name, Platform::Vec2 size, const WindowServices* services)
    : Node(std::move(name)), services(services), panelSize(size) {
    Ui::Fill(*this);
    Ui::AddShade(*this, "Shade", Palette::Shade);
    panel = &Ui::AddPanel(*this, "Panel", {0, 0}, size);
    buttonsRT = &panel->Add<Platform::Node>("Buttons");
    // The row's centre lies 90 above the panel's bottom edge: a height of 580 puts it at -200.
    // SetPanelHeight repeats this formula, so change both together.
    Ui::Place(*buttonsRT, {0, -size.y / 2 + 90}, {size.x - 60, 110});
}

void ContentWindow::SetPanelHeight(float height) {
    panelSize.y = height;
    panel->SetSizeDelta(panelSize);
    // The skin is made for a given pixel size, so a new height needs a new texture as well as a
    // new size.
    panel->SetTexture(Skin::Panel(static_cast<int>(panelSize.x), static_cast<int>(height)));
    buttonsRT->SetAnchoredPosition({0, -height / 2 + 90});
}

Platform::Vec2 ContentWindow::ButtonSize(std::size_t count) const {
    float gap = 30;
    // Counting zero buttons as one avoids a division by zero.
    float n = static_cast<float>(std::max<std::size_t>(count, 1));
    // On a 940 panel two buttons could be 415 wide and are held to 340; three share 800 and get
    // about 267 each.
    float width = std::min(340.0f, (panelSize.x - 80 - gap * (n - 1)) / n);
    return {width, 104};
}

std::vector<ResultButtonData> ContentWindow::InRowOrder(std::vector<ResultButtonData> buttons) {
    // One order in every window: what dismisses (grey) on the left, the confirming button (green) on
    // the right, any other between them, each kind in the order given.
    auto place = [](const ResultButtonData& b) { return b.Color() == 2 ? 0 : b.Color() == 1 ? 2 : 1; };
    // The sort must be stable to keep the given order within a kind. Colours 1, 0, 2 come out as
    // 2, 0, 1.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&](const ResultButtonData& a, const ResultButtonData& b) { return place(a) < place(b); });
    return buttons;
}

void ContentWindow::BuildButtons(const std::vector<ResultButtonData>& unordered) {
    const std::vector<ResultButtonData> buttonData = InRowOrder(unordered);
    Platform::Vec2 size = ButtonSize(buttonData.size());
    if (buttonData.size() == 1) {
        // A lone button takes the room its caption needs ("Return to Calendar") rather than shrink it.
        const float wanted = 60 + 28 * static_cast<float>(buttonData.front().name.size());
        // "Return to Calendar" has 18 characters and wants 564, which a 940 panel limits to 560.
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        size.x = std::clamp(wanted, size.x, std::max(size.x, std::min(560.0f, panelSize.x - 80)));
    }
    float gap = 30;
    float total =
        size.x * static_cast<float>(buttonData.size()) + gap * static_cast<float>(buttonData.size() - 1);
    // x is a button's centre: two buttons of 340 total 710, so they sit at -185 and 185.
    float x = -total / 2 + size.x / 2;
    for (const auto& data : buttonData) {
        // buttonsShowAds is read here, so a derived window has to set it before building. Buttons
        // are added to the row and none are removed.
        auto& button = buttonsRT->Add<ResultButtonIniter>(data.name, size, services, buttonsShowAds);
        Ui::Place(button, {x, 0}, size);
        button.Init(data);
        button.Show();
        x += size.x + gap;
    }
}

void ContentWindow::Update(float) {
    Ui::FitToCanvas(*panel, *this, 30, fitMarginY);
}

ResultButtonIniter* ContentWindow::DismissButton() const {
    const std::vector<ResultButtonIniter*> buttons = Buttons();
    // The caption's rank decides, not the place in the row: "Cancel" wins over "Close" wherever
    // both are active. The match is exact, including case.
    for (const char* caption : {"Cancel", "Close", "Back"}) {
        for (ResultButtonIniter* button : buttons) {
            if (button->Data().Name() == caption && button->IsActiveInHierarchy()) {
                return button;
            }
        }
    }
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

void ContentWindow::OnBackKey() {
    // With no dismissing button the key does nothing and the window stays.
    if (ResultButtonIniter* button = DismissButton()) {
        button->OnClick(button->ShowAds());
    }
}

std::vector<ResultButtonIniter*> ContentWindow::Buttons() const {
    return buttonsRT->FindAllByType<ResultButtonIniter>();
}

} // namespace UserWindow
