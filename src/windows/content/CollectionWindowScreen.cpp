/*
 * Shows a collection of medals in a fixed grid of places, three to a row, with a month caption
 * under each. The constructor creates every place once; Init sets the heading and keeps the
 * records, and Build then fills the places and adds the buttons. Build needs Init first, because
 * an empty collection is refused.
 */
#include "windows/content/CollectionWindowScreen.h"

#include "platform/ContractError.h"
#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

namespace UserWindow {

CollectionWindowScreen::CollectionWindowScreen(const WindowServices* services)
    : ContentWindow("CollectionWindow", {960, 820}, services) {
    headText = &Ui::AddText(PanelImage(), "HeadText", "", 52, Palette::Accent, {0, 330}, {880, 80}, true);
    for (int i = 0; i < MEDAL_COUNT; ++i) {
        // Column from the remainder, row from the half: i = 4 gives x = 0 and y = -110, with its
        // caption at -220.
        float x = static_cast<float>(i % 3 - 1) * 290;
        float y = i < 3 ? 160 : -110;
        medalImage[i] = &Ui::AddImage(PanelImage(), "Medal" + std::to_string(i), nullptr, {x, y}, {170, 170});
        monthText[i] = &Ui::AddText(PanelImage(), "Month" + std::to_string(i), "", 32, Palette::Ink,
                                    {x, y - 110}, {270, 50});
    }
}

void CollectionWindowScreen::Init(std::string head, std::vector<CollectionData> collection,
                                  std::vector<ResultButtonData> buttons) {
    headText->SetText(TitleText(std::move(head)));
    collectionData = std::move(collection);
    buttonData = std::move(buttons);
}

void CollectionWindowScreen::Build() {
    // Checked before anything is touched, so a refused collection leaves the places as they were.
    if (collectionData.empty() || collectionData.size() > medalImage.size()) {
        throw Platform::ContractError("range error.");
    }
    // Months before the tournament began are not listed: their places stay empty.
    for (std::size_t i = 0; i < medalImage.size(); ++i) {
        // With four records, places 0 to 3 are filled and 4 and 5 are switched off.
        const bool shown = i < collectionData.size();
        medalImage[i]->SetActive(shown);
        monthText[i]->SetActive(shown);
        if (shown) {
            medalImage[i]->SetTexture(collectionData[i].medalImage);
            monthText[i]->SetText(collectionData[i].monthText);
        }
    }
    BuildButtons(buttonData);
}

} // namespace UserWindow
