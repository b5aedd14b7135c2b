#pragma once

#include "platform/Image.h"
#include "windows/BackKeyHandler.h"

#include <functional>

class GameFlowDispatcher;
struct GameSettings;
namespace UserWindow {
class PopUpManager;
}
namespace Platform {
class Scene;
struct KeyEvent;
} // namespace Platform

struct MenuServices {
    // Stores the settings document.
    std::function<void()> saveSettings;
    // Today's entry of the month ranking (-1 without a ranking file); without it the badge shows.
    std::function<int()> todayMedal;
    // The developer buttons' full reset of the stored data.
    std::function<void()> clearProgress;
    // The table's own background at the window's pixel size, so the menu needs no picture of its own
    // (one drawn smaller would be stretched into a copy the size of the window).
    std::function<std::shared_ptr<Platform::Texture>()> backdrop;
    // A game is in progress (this run's or one stored by an earlier run): "Continue" leads the buttons.
    std::function<bool()> hasGameInProgress;
    // Ends the program (the quit path stores everything).
    std::function<void()> quit;
};

// The main menu over the table: play, the daily challenge (with its "2x" badge while today is not won),
// settings, statistics and help. Enter plays; the back key asks before quitting.
class MainMenuScreen : public Platform::Node, public UserWindow::BackKeyHandler {
public:
    // The fan of cards, the name and the line under it, as the menu and the splash both show them.
    static void AddBrand(Platform::Node& content);
    static void LayOutBrand(Platform::Node& content, bool isPortrait);

    MainMenuScreen(GameFlowDispatcher& flow, UserWindow::PopUpManager& popUps, GameSettings& settings,
                   MenuServices services = {});
    ~MainMenuScreen() override;

    void PlayGame();
    void ContinueGame();
    void ShowSettings();
    void ShowCallendar();
    bool IsCalendarApproveGame() const;
    void PopUpChangeScoring();
    void OnOk();
    void OnCancel();
    void ShowStats();
    void ShowCenter();
    bool IsShow2x() const;
    void Show2x(bool isShow);
    void OnDebug();
    void OnDebugSettingsClear();
    void OnBackKey() override { PopUpQuit(); }
    void PopUpQuit();

    void Update(float dt) override;

    Platform::Node* calebdarDoublerObj = nullptr;

private:
    void Opened();
    void LayOut(bool isPortrait);
    void OnKey(const Platform::KeyEvent& e);

    GameFlowDispatcher& flow;
    UserWindow::PopUpManager& popUps;
    GameSettings& settings;
    MenuServices services;
    Platform::Node* content = nullptr;
    bool hasContinue = false;
    Platform::Scene* subscribedScene = nullptr;
    int orientationSubscription = 0;
    int keySubscription = 0;
};
