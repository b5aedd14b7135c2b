#pragma once

#include "platform/Image.h"
#include "platform/Text.h"
#include "screens/settings/SwitchScript.h"
#include "windows/BackKeyHandler.h"

#include <array>
#include <functional>
#include <vector>

class GameFlowDispatcher;
struct GameSettings;
namespace UserWindow {
class PopUpManager;
}

struct SettingsServices {
    // Stores the settings document.
    std::function<void()> saveSettings;
    // The table applies the background, the card back and the score and moves/time displays.
    std::function<void()> applyViewSettings;
    // The stock slots are laid out again for the hand setting.
    std::function<void()> layOutHand;
};

// Every stored choice of the player. A running daily challenge keeps its scoring; a change of scoring
// during a game asks before it ends that game; the suit count takes effect with the next deal.
class SettingsScreen : public Platform::Node, public UserWindow::BackKeyHandler {
public:
    SettingsScreen(GameFlowDispatcher& flow, UserWindow::PopUpManager& popUps, GameSettings& settings,
                   SettingsServices services = {});

    void OnSound();
    void OnScoring(int value);
    void OnScoringReset();
    void OnDrawCard(int cardPlayInGame);
    void OnPlayAutoTapMove();
    void OnPlayAutoHint();
    void OnWarnLost();
    void OnViewScore();
    void OnViewMoveTimeSet();
    void OnAnimationCongratsScreen();
    void OnFourColour();
    void OnLargeFaces();
    void OnHand(bool value);
    void OnEffectSet(bool value);
    void OnEffects();
    void OnVisualPlayBackground();
    void OnVisualCardBacksSet();
    void OnBack();
    void OnBackKey() override { OnBack(); }
    void OnOk();
    void OnCancel();
    void OnOkChange();
    void OnCancelChange();
    void OnClose();
    void OnCloseCalendarWarning();

    void Update(float dt) override;

    SwitchScript* soundSwitch = nullptr;
    std::array<Platform::Node*, 3> scoringObj{};
    std::array<Platform::Node*, 3> drawObj{};
    std::vector<Platform::Image*> hideCheckmarkObj;
    SwitchScript* playAutoTapMoveSwitch = nullptr;
    SwitchScript* playAutoHintSwitch = nullptr;
    SwitchScript* warnLostSwitch = nullptr;
    std::array<Platform::Node*, 2> handObj{};
    SwitchScript* viewScoreSwitch = nullptr;
    SwitchScript* viewMoveTimeSwitch = nullptr;
    SwitchScript* effectSwitch = nullptr;
    SwitchScript* CongratsScreenSwitch = nullptr;
    SwitchScript* fourColourSwitch = nullptr;
    SwitchScript* largeFacesSwitch = nullptr;
    Platform::Image* visualPlayBackgroundImage = nullptr;
    Platform::Image* visualCardBackImage = nullptr;

private:
    void Opened();
    void ShowScoringMarks();
    void ShowDrawMarks();
    void ShowHandMarks();
    void ShowEffectMarks();
    void RefreshPreviews();
    int CurrentScoring() const;
    void ShowCalendarWarning();
    void Toggle(bool& flag, SwitchScript& view);
    void PlayToggle(bool value);
    bool IsKept() const;

    GameFlowDispatcher& flow;
    UserWindow::PopUpManager& popUps;
    GameSettings& settings;
    SettingsServices services;
    bool isStandardSet = true;
    bool isComulativeVegasSet = false;
    bool isOneCardSet = false;
    bool opened = false;
    bool laidOut = false;
    bool isPortraitLayout = false;
};
