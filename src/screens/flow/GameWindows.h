#pragma once
// The windows the game controller opens: its dialogs and the win window through the window manager, and
// the windows at the end of a game (the result, the top players of a daily challenge, "RETURN TO
// CALENDAR", "EXIT FROM SOLUTION") with what their buttons do.

#include "challenge/client/ServerMainData.h"
#include "control/interfaces/IGameWindows.h"
#include "windows/content/ResultTextLineData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class StageManager;
struct GameSettings;
struct StatsSettings;
namespace UserWindow {
class PopUpManager;
}

// One row of the score server's table.
using ScoreRecord = Server::Record;

struct EndGameServices {
    // Shares a text: on desktop it goes to the clipboard; answers whether it could.
    std::function<bool(const std::string&)> shareText;
    // A short notice over the table ("Copied to the clipboard").
    std::function<void(const std::string&)> notice;
    // The score server of the daily challenge: sending a score (the answer says whether it was stored)
    // and fetching the table (none when no reply came). Without them the window shows the network line.
    // `done` hears whether the score was stored and, when the server refused it, its reason.
    std::function<void(const std::string& name, int score, std::function<void(bool, const std::string&)> done)>
        sendScore;
    std::function<void(std::function<void(const std::optional<std::vector<ScoreRecord>>&)> done)> fetchTable;
    // The identifier the server's records carry for this device (a digest of its identifier).
    std::function<std::string()> ownRecordId;
    // Stores the daily-challenge flag under "isCalendarGame".
    std::function<void(int)> saveCalendar;
    // The top-players window's "Solution" starts the playback of the deal's solution.
    std::function<void()> showSolution;
};

class GameWindows : public IGameWindows {
public:
    GameWindows(UserWindow::PopUpManager& popUps, GameSettings& settings, StatsSettings& stats,
                EndGameServices services = {});

    StageManager* stageManager = nullptr;

    // --- IGameWindows
    void ShowDialog(const std::string& heading, const std::string& text,
                    std::vector<WindowButton> buttons) override;
    void ShowWin(std::function<void()> onComplete) override;
    void Close() override;
    void ShowManual() override;
    void ShowStats() override;
    void PopUpReturnToMenu() override;
    void PopUpReturnToCalendar() override;
    void PopUpBackToCalendar() override;
    void PopUpExitSolution() override;
    bool IsTableCovered() const override;

    void SaveResultCallback(bool isSaved, const std::string& refusal = {});
    void SpawnRecordTableCallback(const std::optional<std::vector<ScoreRecord>>& parsedData);
    std::string CreatePostText() const;

    // --- button handlers
    void OnReturnShare();
    void OnReturnReplay();
    void OnRunNewGame();
    void OnReturnMenuClose();
    void OnReturnRetry();
    void OnReturnCalendarClose();
    void OnReturnSolution();
    void OnBreakGameReturnToCalendarClose();
    void OnReturnContinue();
    void OnSolutionNewGame();
    void OnSolutionRestart();
    void OnStageCancel();

private:
    UserWindow::PopUpManager& popUps;
    GameSettings& settings;
    StatsSettings& stats;
    // Why the server refused the last win's upload; shown once above the board.
    std::string uploadRefusal;
    EndGameServices services;
};
