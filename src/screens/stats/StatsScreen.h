#pragma once

#include "platform/Text.h"
#include "settings/records/StatsSettings.h"
#include "windows/BackKeyHandler.h"

#include <array>
#include <functional>

struct GameSettings;
namespace UserWindow {
class PopUpManager;
}

// The eight statistics of every game type (each scoring mode with one, two and four suits), with a reset.
class StatsScreen : public Platform::Node, public UserWindow::BackKeyHandler {
public:
    static constexpr int COUNT_GAME_TYPE = StatsSettings::COUNT_GAME_TYPE;
    using Column = std::array<Platform::Text*, COUNT_GAME_TYPE>;

    StatsScreen(UserWindow::PopUpManager& popUps, StatsSettings& stats, std::function<void()> saveStats = {});

    void Init();
    void CalculateStats();
    void ShowStats();
    void CleadStats();
    void OnResetStats();
    void PopUpResetStats();
    void OnOK();
    void OnCancel();
    void OnBack();
    // The most recent games that ended, each with its deal.
    void ShowLastGames();
    void OnBackKey() override { OnBack(); }
    void Update(float dt) override;

    Column TopScore{}, GamesPlayed{}, GamesWon{}, WinRate{}, ShortestTime{}, CurrentWinning{},
        CurrentLosing{}, MaxWinning{};

private:
    UserWindow::PopUpManager& popUps;
    StatsSettings& stats;
    std::function<void()> saveStats;
    bool opened = false;
};
