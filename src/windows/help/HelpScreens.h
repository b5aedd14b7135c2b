#pragma once
// The help windows: the help centre, the manual with its page buttons, and the pages themselves. They
// only navigate, through the pop-up manager.

#include "platform/Node.h"
#include "platform/Text.h"
#include "windows/BackKeyHandler.h"
#include "windows/help/ManualPages.h"

namespace UserWindow {

class PopUpManager;

// Plays the page sound once, when the window is first shown in the scene.
class HelpWindow : public Platform::Node, public BackKeyHandler {
public:
    HelpWindow(std::string name, PopUpManager& manager);
    void Update(float dt) override;
    // Closes the top window.
    void OnBack();
    void OnBackKey() override { OnBack(); }

protected:
    PopUpManager& manager;

private:
    bool sounded = false;
};

class CenterScreen : public HelpWindow {
public:
    // How to Play and Back: this platform has no games service, so no leaderboards or achievements.
    explicit CenterScreen(PopUpManager& manager);
};

class ManualScreen : public HelpWindow {
public:
    explicit ManualScreen(PopUpManager& manager);
    void OnRule();
    void OnControl();
    void OnScoring();
    void OnDaily();
    void OnTip();
    void OnReviewApp();
};

class BackToHelpScreen : public HelpWindow {
public:
    BackToHelpScreen(PopUpManager& manager, ManualPage page);
    Platform::Text& Body() { return *body; }

private:
    Platform::Text* body;
};

} // namespace UserWindow
