/*
 * Shows medals with month names in two rows of three. The constructor lays out empty slots, Init
 * sets the heading and stores the records, and Build fills the slots and adds the buttons, so Init
 * has to come first.
 */
#include "windows/content/CollectionWindowScreen.h"

#include "platform/ContractError.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

namespace UserWindow {

CollectionWindowScreen::CollectionWindowScreen(const WindowServices* services)
    : ContentWindow("CollectionWindow", {960, 820}, services) {
    headText = &Ui::AddText(PanelImage(), "HeadText", "", 52, Palette::Accent, {0, 330}, {880, 80}, true);
    for (int i = 0; i < MEDAL_COUNT; ++i) {
        // The column comes from i % 3 and the row from i < 3: i = 4 gives x = 0, y = -110, the
        // middle of the lower row, with its month text at y = -220.
        float x = static_cast<float>(i % 3 - 1) * 290;
        float y = i < 3 ? 160 : -110;
        medalImage[i] = &Ui::AddImage(PanelImage(), "Medal" + std::to_string(i), nullptr, {x, y}, {170, 170});
        monthText[i] = &Ui::AddText(PanelImage(), "Month" + std::to_string(i), "", 32, Palette::Ink,
                                    {x, y - 110}, {270, 50});
    }
}

void CollectionWindowScreen::Init(std::string head, std::vector<CollectionData> collection,
                                  std::vector<ResultButtonData> buttons) {
    headText->SetText(std::move(head));
    collectionData = std::move(collection);
    buttonData = std::move(buttons);
}

void CollectionWindowScreen::Build() {
    // Tested before a slot is touched, because the loop below indexes the vector without bounds
    // checks.
    if (collectionData.size() != MEDAL_COUNT) {
        throw Platform::ContractError("range error.");
    }
    for (int i = 0; i < MEDAL_COUNT; ++i) {
        medalImage[i]->SetTexture(collectionData[i].medalImage);
        monthText[i]->SetText(collectionData[i].monthText);
    }
    BuildButtons(buttonData);
}

} // namespace UserWindow
