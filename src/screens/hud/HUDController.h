#pragma once
// The controls over the table: status bars at the top, the button panel at the bottom (with its slide and
// the solution-playback buttons), the pop-up button menu, the two input blockers, the notice shown when a
// row cannot be dealt, and the banner spacers. Every button goes to the game controller.

#include "control/interfaces/ICardActions.h"
#include "control/interfaces/IGameHud.h"
#include "control/interfaces/IHUDActions.h"
#include "platform/Image.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "screens/hud/ButtonModel.h"
#include "screens/hud/HideBottomPanelAnim.h"
#include "screens/hud/PopUpWindow.h"
#include "screens/hud/StatusBarView.h"

#include <functional>
#include <vector>

namespace Platform {
class Scene;
struct KeyEvent;
} // namespace Platform

// What the HUD needs from outside the game controller. Every hook may be empty.
struct HudServices {
    // The ads service (on desktop none is ever ready and no interstitial loads).
    std::function<bool()> checkShowVideo;
    std::function<void()> showRewardVideo;
    std::function<void()> showInterstitial;
    // The stock's row deal, for the D key.
    std::function<void()> dealRow;
    std::function<void()> toggleFullScreen;
    // "Play deal #" of the new-game menu: asks for a deal number.
    std::function<void()> playDealNumber;
    // The orientation the layouts have settled on (a resizing window settles first); empty: the window's.
    std::function<bool()> isPortrait;
    // The table's own keys (focus, pick up, drop); answers whether it took the key.
    std::function<bool(const Platform::KeyEvent&)> tableKey;
    // F12: shares a screenshot of the table.
    std::function<void()> shareScreenshot;
    // The bottom panel came out: the table re-applies its visual settings.
    std::function<void()> onPanelOpened;
};

class MonoHandler : public Platform::Node {
public:
    using Node::Node;
    // Developer hook; nothing by default.
    virtual void GUIEditor() {}
};

class HUDController : public MonoHandler, public IGameHud {
public:
    static constexpr float NOTICE_SECONDS = 3;

    explicit HUDController(HudServices services = {});
    ~HUDController() override;

    // The HUD of the running scene, or nullptr.
    static HUDController* instance() { return _instance; }

    // Start: the game controller takes the buttons; the HUD follows the scene's orientation and keys.
    void Connect(IHUDActions& hudActions, ICardActions& cardActions);

    // --- IGameHud
    void ResetStatusBars() override;
    void SetMove(int move) override;
    void SetTime(int time) override;
    void SetScore(int score) override;
    void SetSolutionLayout(bool isSet) override;
    void setTrigger(bool isFull, std::function<void()> action) override;
    bool IsMenuOpen() const override;
    // Takes the blockers down (the view's calls end deals and playbacks with it).
    void HideTriggerLess() override;
    void SetSolutionAvailable(bool isAvailable) override;
    void ShowNotification() override;
    void SetDealName(const std::string& name) override;
    // The same notice with another text ("Copied to the clipboard").
    void ShowMessage(const std::string& text);

    void SetBarsVisibility(bool isMoveTime, bool isMoveTime2, bool isScore);
    void triggerClick();
    void ToggleBottomPanel();
    void EnableBannerSpace(bool isActive);
    void GUIEditor() override { EnableBannerSpace(true); }
    // Lays the HUD out again for the orientation, the hand and the score and moves/time settings.
    void Refresh();
    // The settled orientation changed: the layout of that orientation comes up and its open bottom panel
    // glides in from below.
    void OnOrientationSettled();
    void Update(float dt) override;

    // --- button handlers
    void OnBackToMenuPressed();
    // The back key on the table: closes the HUD's own pop-up menu, leaves a solution playback, or goes to
    // the menu the way the Menu button does.
    void OnBackKey();
    void OnManualPressed();
    void OnOptionsPressed();
    void OnSolutionPressed();
    void OnNewPressed();
    void OnHintsPressed();
    void OnUndoPressed();
    void OnExitSolutionPressed();
    void OnPauseSolutionPressed();
    void OnPlaySolutionPressed();
    void OnX2SolutionPressed();
    void OnX3SolutionPressed();

    // --- parts, for the layout and the tests
    std::vector<HUD::StatusBarView*> statusBars;
    HUD::PopUpWindow* popUpWindow = nullptr;
    HUD::HideBottomPanelAnim* bottomPanel = nullptr;
    HUD::HideBottomPanelAnim* bottomPanelLandscape = nullptr;
    std::vector<Platform::Node*> topPanels;
    std::vector<Platform::Node*> topSolutionTexts;
    std::vector<Platform::Node*> notifications;
    std::vector<Platform::Text*> dealNames;
    Platform::Node* adsOffsetPort = nullptr;
    Platform::Node* adsOffsetLand = nullptr;
    Platform::Image* triggerLess = nullptr;
    Platform::Image* triggerFull = nullptr;
    int countAdsHit = 0;
    int countAdsSolution = 0;
    bool isBottomPanelShown = true;

    bool IsSolutionLayout() const { return isSolutionLayout; }
    Platform::Node& PortraitLayout() { return *portraitLayout; }
    Platform::Node& LandscapeLayout() { return *landscapeLayout; }

private:
    struct Layout;
    Platform::Node& BuildLayout(bool isPortrait);
    void LayOutButtons(Platform::Node& layout, bool isPortrait);
    void Count();
    void HintAdCheck();
    void SolutionAdCheck();
    void Interstitial();
    // Wraps an action so that it ends by hiding the menu.
    std::function<void()> ThenHide(std::function<void()> action);
    void OnKey(const Platform::KeyEvent& e);
    bool TakesKeys() const;
    Platform::Routine HideNoticeLater();

    static inline HUDController* _instance = nullptr;
    HudServices services;
    IHUDActions* managerHUD = nullptr;
    ICardActions* managerCardActions = nullptr;
    std::function<void()> actionForTrigger;
    Platform::Node* portraitLayout = nullptr;
    Platform::Node* landscapeLayout = nullptr;
    bool isSolutionLayout = false;
    std::string dealNameText;
    bool isSolutionAvailable = true;
    int noticeRoutine = 0;
    Platform::Scene* subscribedScene = nullptr;
    int orientationSubscription = 0;
    int keySubscription = 0;
    Platform::Vec2 laidOutSize;
};
