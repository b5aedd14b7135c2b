/*
 * Produces the picture lists and shows them as a grid of tiles from which one is chosen. The
 * constructor builds the panel and has SpawnPanels create the tiles, each with a click that
 * carries its own index to GeneralClick. A choice goes straight into the settings field behind
 * `stored`, without a confirming step, and the mark moves with it. The two concrete screens only
 * supply a name, a heading, a field, pictures and a tile size.
 */
#include "screens/settings/PictureScreens.h"

#include "art/CardArt.h"
#include "screens/ui/ArtTextures.h"
#include "settings/records/GameSettings.h"
#include "windows/PopUpManager.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;

std::vector<std::shared_ptr<Platform::Texture>> CardBackPictures() {
    std::vector<std::shared_ptr<Platform::Texture>> list;
    for (int i = 0; i < Art::CARD_BACK_COUNT; ++i) {
        list.push_back(Screens::CardBackTexture(i, 180, 252));
    }
    return list;
}

std::vector<std::shared_ptr<Platform::Texture>> BackgroundPictures() {
    std::vector<std::shared_ptr<Platform::Texture>> list;
    for (int i = 0; i < Art::BACKGROUND_COUNT; ++i) {
        list.push_back(Screens::BackgroundTexture(i, 320, 180));
    }
    return list;
}

PictureScreen::PictureScreen(std::string name, std::string heading, UserWindow::PopUpManager& popUps,
                             int& stored, std::vector<std::shared_ptr<Platform::Texture>> pictures,
                             Platform::Vec2 tile)
    : Node(std::move(name)), popUps(popUps), stored(stored), tileSize(tile) {
    Ui::Fill(*this);
    Ui::AddShade(*this, "Shade", Palette::ScreenShade);
    auto& panel = Ui::AddPanel(*this, "Panel", {0, 0}, {1040, 900});
    Ui::AddText(panel, "HeadText", std::move(heading), 52, Palette::Accent, {0, 370}, {900, 80}, true);
    parentConteinerRT = &panel.Add<Platform::Node>("Tiles");
    Ui::Place(*parentConteinerRT, {0, 20}, {960, 620});
    Ui::AddButton(panel, "BackButton", "Back", 2, {0, -370}, {320, 100}, [this] { OnBack(); });
    SpawnPanels(pictures);
}

void PictureScreen::SpawnPanels(const std::vector<std::shared_ptr<Platform::Texture>>& spriteList) {
    // Tiles 180 wide go four to a row, tiles 280 wide three to a row.
    int columns = tileSize.x > 250 ? 3 : 4;
    // Rounds up so that a partly filled row counts: five pictures in four columns give (5 + 3) / 4
    // = 2 rows.
    int rows = (static_cast<int>(spriteList.size()) + columns - 1) / columns;
    float stepX = tileSize.x + 50;
    float stepY = tileSize.y + 50;
    for (std::size_t i = 0; i < spriteList.size(); ++i) {
        int col = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        // The last row may be short, and its own count centres it. With five tiles 180 wide, the
        // first row sits at x -345, -115, 115 and 345, and the fifth tile alone at 0.
        int inRow = std::min(columns, static_cast<int>(spriteList.size()) - row * columns);
        float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * stepX;
        float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * stepY;
        auto& tile = parentConteinerRT->Add<PanelControl>("Picture" + std::to_string(i), tileSize);
        Ui::Place(tile, {x, y}, tileSize);
        tile.SetScale(1);
        // Copied into the callback by value, because the loop is over by the time a click arrives.
        int index = static_cast<int>(i);
        tile.InitButton(spriteList[i], [this, index] { GeneralClick(index); });
        tile.SetActive(false);
        panelControl.push_back(&tile);
    }
    if (stored < 0 || stored >= static_cast<int>(panelControl.size())) {
        // A stored index past the pictures (a shorter list than when it was chosen) falls back to the first.
        stored = 0;
    }
    if (!panelControl.empty()) {
        panelControl[static_cast<std::size_t>(stored)]->SetActive(true);
    }
}

void PictureScreen::Update(float) {
    if (Platform::Node* panel = Find("Panel")) {
        Ui::FitToCanvas(*panel, *this);
    }
    // The opening sound waits for the first frame and plays once.
    if (!opened) {
        opened = true;
        popUps.services.Play(UserWindow::UiSound::Shift);
    }
}

void PictureScreen::GeneralClick(int spriteIndex) {
    popUps.services.Play(UserWindow::UiSound::Up);
    // The old mark goes before the new one appears, so tapping the chosen picture again leaves it
    // marked.
    if (stored >= 0 && stored < static_cast<int>(panelControl.size())) {
        panelControl[static_cast<std::size_t>(stored)]->SetActive(false);
    }
    panelControl.at(static_cast<std::size_t>(spriteIndex))->SetActive(true);
    stored = spriteIndex;
}

void PictureScreen::OnBack() {
    popUps.Close();
}

CardBackScreen::CardBackScreen(UserWindow::PopUpManager& popUps, GameSettings& settings)
    : PictureScreen("CardBackScreen", "CARD BACK", popUps, settings.visualCardBacksSet, CardBackPictures(),
                    {180, 252}) {}

PlayBackgroundScreen::PlayBackgroundScreen(UserWindow::PopUpManager& popUps, GameSettings& settings)
    : PictureScreen("PlayBackgroundScreen", "BACKGROUND", popUps, settings.visualPlayBackgroundSet,
                    BackgroundPictures(), {280, 158}) {}
