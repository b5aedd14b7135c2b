/*
 * Declares a general picker that works on an int setting through a reference, and two thin
 * subclasses that bind it to a field and a picture list.
 */
#pragma once
// The two picture pickers of the settings screen: the card back and the table background.

#include "platform/Node.h"
#include "platform/Texture.h"
#include "screens/settings/PanelControl.h"
#include "windows/BackKeyHandler.h"

#include <functional>
#include <memory>
#include <vector>

struct GameSettings;
namespace UserWindow {
class PopUpManager;
}

class PictureScreen : public Platform::Node, public UserWindow::BackKeyHandler {
public:
    // `stored` is the settings field holding the chosen index.
    PictureScreen(std::string name, std::string heading, UserWindow::PopUpManager& popUps, int& stored,
                  std::vector<std::shared_ptr<Platform::Texture>> pictures, Platform::Vec2 tileSize);

    void SpawnPanels(const std::vector<std::shared_ptr<Platform::Texture>>& spriteList);
    void GeneralClick(int spriteIndex);
    void OnBack();
    void OnBackKey() override { OnBack(); }
    void Update(float dt) override;

    const std::vector<PanelControl*>& Panels() const { return panelControl; }

private:
    UserWindow::PopUpManager& popUps;
    // Written on a tap, so the settings object must outlive the screen. SpawnPanels also resets it
    // to 0 when it lies outside the list.
    int& stored;
    Platform::Node* parentConteinerRT;
    // Entry i shows picture i, so a stored index addresses its tile directly. The tiles are
    // created through the Tiles node; this list only points at them.
    std::vector<PanelControl*> panelControl;
    Platform::Vec2 tileSize;
    bool opened = false;
};

class CardBackScreen : public PictureScreen {
public:
    CardBackScreen(UserWindow::PopUpManager& popUps, GameSettings& settings);
};

class PlayBackgroundScreen : public PictureScreen {
public:
    PlayBackgroundScreen(UserWindow::PopUpManager& popUps, GameSettings& settings);
};

std::vector<std::shared_ptr<Platform::Texture>> CardBackPictures();
std::vector<std::shared_ptr<Platform::Texture>> BackgroundPictures();
