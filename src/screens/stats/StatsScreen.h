#pragma once

#include "platform/Image.h"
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
    // Switches the panel between the figures and the most recent games that ended, each with its deal.
    void ShowLastGames();
    bool IsLastGamesShown() const { return lastGamesTable->IsActive(); }
    void OnBackKey() override { OnBack(); }
    void Update(float dt) override;

    Column TopScore{}, GamesPlayed{}, GamesWon{}, WinRate{}, ShortestTime{}, CurrentWinning{},
        CurrentLosing{}, MaxWinning{};

    static constexpr int ROW_COUNT = 8;
    static constexpr std::size_t LAST_GAMES_COLUMNS = 4;
    static constexpr const char* LAST_GAMES_HEADINGS[LAST_GAMES_COLUMNS] = {"Deal", "Result", "Score", "Time"};
    // The list's cells by row (most recent first) and column.
    std::array<std::array<Platform::Text*, LAST_GAMES_COLUMNS>, StatsSettings::LAST_GAMES_KEPT> lastGameCells{};

private:
    void BuildLastGames();
    void FillLastGames();
    void LayOut(bool portrait);

    Platform::Image* panel = nullptr;
    Platform::Node* table = nullptr;
    Platform::Node* lastGamesTable = nullptr;
    Platform::Text* lastGamesEmpty = nullptr;
    Platform::Node* lastGamesButton = nullptr;
    std::array<Platform::Image*, StatsSettings::COUNT_SCORING> groupBoxes{};
    std::array<Platform::Text*, StatsSettings::COUNT_SCORING> groupTexts{};
    std::array<Platform::Text*, StatsSettings::COUNT_GAME_TYPE> suitTexts{};
    std::array<Platform::Text*, StatsSettings::COUNT_SCORING * ROW_COUNT> rowLabels{};
    std::array<Platform::Image*, ROW_COUNT> stripes{};
    bool laidOut = false;
    bool isPortraitLayout = false;
    UserWindow::PopUpManager& popUps;
    StatsSettings& stats;
    std::function<void()> saveStats;
    bool opened = false;
};
