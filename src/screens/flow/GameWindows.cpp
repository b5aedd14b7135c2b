/*
 * Builds the windows at the end of a game and turns their buttons into calls on the controller. An
 * ordinary game goes straight to the result window, while a daily challenge passes through an
 * optional upload and an optional table fetch before its window is built. Both steps continue
 * through callbacks that hold `this`, so the object must outlive them. `stageManager` has to be
 * set before an end-of-game window opens, because the score, timer and win flag are read through
 * it. The handlers that leave a window close it first and then start the next action.
 */
#include "screens/flow/GameWindows.h"

#include "control/game/StageManager.h"
#include "control/scoring/StringsConvert.h"
#include "platform/Logger.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"
#include "windows/PopUpManager.h"
#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"

#include <algorithm>

using Convert::StringsConvert;
using UserWindow::ResultButtonData;
using UserWindow::ResultTextLineData;
namespace Palette = UserWindow::Palette;

GameWindows::GameWindows(UserWindow::PopUpManager& popUps, GameSettings& settings, StatsSettings& stats,
                         EndGameServices hooks)
    : popUps(popUps), settings(settings), stats(stats), services(std::move(hooks)) {}

void GameWindows::ShowDialog(const std::string& heading, const std::string& text,
                             std::vector<WindowButton> buttons) {
    std::vector<ResultButtonData> data;
    for (auto& button : buttons) {
        // The list was taken by value, so each action can be moved out of it without touching the
        // caller's buttons.
        data.emplace_back(button.name, button.color, std::move(button.action));
    }
    popUps.ShowDialog(heading, text, std::move(data));
}

// An empty `onComplete` is skipped on the direct path but handed on unchecked when the win window
// exists.
void GameWindows::ShowWin(std::function<void()> onComplete) {
    // Without a win window in the scene the celebration follows at once.
    if (!popUps.settings.WinPref.IsSet()) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    popUps.ShowWin(std::move(onComplete));
}

bool GameWindows::IsTableCovered() const {
    return popUps.TopWindow() != nullptr;
}

void GameWindows::Close() {
    popUps.Close();
}
void GameWindows::ShowManual() {
    popUps.ShowManual();
}
void GameWindows::ShowStats() {
    popUps.ShowStats();
}

void GameWindows::PopUpReturnToMenu() {
    const auto& logic = stageManager->GetManagerLogic();
    // One index picks the best score, shortest time and win rate, so it must be valid in all three
    // statistics.
    int t = logic.GetGameTypeIndex();
    int best = stats.topScore[t];
    int shortest = stats.shortestTime[t];
    int rate = stats.winRate[t];
    // The cast drops any fraction, so the time shown and compared is in whole seconds.
    int seconds = static_cast<int>(logic.timer);
    bool win = logic.isGameWin;
    Platform::Color value = win ? Palette::Green : Palette::White;
    // Both marks need a win that strictly beats the stored record: 640 against a best of 640 gets
    // none, 641 does. They can appear only while the statistics still hold the values from before
    // this win.
    bool scoreMark = win && logic.score > best;
    bool timeMark = win && shortest > seconds;
    std::vector<ResultTextLineData> lines = {
        {"Total Score", Palette::White, scoreMark, StringsConvert::ConvertToComaFormat(logic.score), value},
        {"Best Score", Palette::White, false, StringsConvert::ConvertToComaFormat(best), Palette::White},
        {"Play Time", Palette::White, timeMark, StringsConvert::ConvertToMinutesSeconds(seconds), value},
        {"Best Time", Palette::White, false, StringsConvert::ConvertToMinutesSeconds(shortest),
         Palette::White},
        {"Win Rate", Palette::White, false, StringsConvert::ConcatPersent(rate), Palette::White},
    };
    std::vector<ResultButtonData> buttons;
    if (win) {
        buttons = {{"Share", 0, [this] { OnReturnShare(); }},
                   {"Replay", 2, [this] { OnReturnReplay(); }},
                   {"New", 1, [this] { OnRunNewGame(); }}};
    } else {
        buttons = {{"Close", 2, [this] { OnReturnMenuClose(); }}, {"Retry", 1, [this] { OnReturnRetry(); }}};
    }
    // The deal heads the window, so a deal worth replaying or sharing can be found again.
    popUps.ShowResult(ResultTextLineData{stageManager->GetDealName(), Palette::Accent}, std::move(lines), win,
                      std::move(buttons));
}

// A win is uploaded first, and the window waits for the answer. A lost game, or a missing upload
// hook, goes on at once with an empty refusal.
void GameWindows::PopUpReturnToCalendar() {
    Platform::LogDebug("PopUpReturnToCalendar");
    const auto& logic = stageManager->GetManagerLogic();
    if (logic.isGameWin && services.sendScore) {
        services.sendScore(settings.playerName, logic.score, [this](bool isSaved, const std::string& refusal) {
            SaveResultCallback(isSaved, refusal);
        });
        return;
    }
    SaveResultCallback(false);
}

// The saved flag is ignored; the refusal text alone decides whether a message appears. Fetching
// starts after the upload has answered, so the table can already include the new score.
void GameWindows::SaveResultCallback(bool, const std::string& refusal) {
    // Assigned even when empty, which keeps an older reason out of this window.
    uploadRefusal = refusal;
    if (services.fetchTable) {
        services.fetchTable([this](const std::optional<std::vector<ScoreRecord>>& reply) {
            SpawnRecordTableCallback(reply);
        });
        return;
    }
    // Without a fetch hook the window is still built, in the same way as when no reply came.
    SpawnRecordTableCallback(std::nullopt);
}

void GameWindows::SpawnRecordTableCallback(const std::optional<std::vector<ScoreRecord>>& parsedData) {
    const auto& logic = stageManager->GetManagerLogic();
    bool win = logic.isGameWin;
    // Stays empty for a lost game, so that window has no total score heading.
    std::optional<ResultTextLineData> title;
    if (win) {
        title = ResultTextLineData{"Total Score", Palette::White, true,
                                   StringsConvert::ConvertToComaFormat(logic.score), Palette::Green};
    }
    std::vector<ResultTextLineData> lines;
    if (!uploadRefusal.empty()) {
        // The board does not hold this win: the player hears why instead of finding it missing.
        lines.emplace_back("Your score was not accepted:", Palette::Yellow);
        // The server's reason, a row at a time: words up to the width a row holds.
        constexpr std::size_t ROW_CHARACTERS = 40;
        std::string row;
        std::size_t start = 0;
        while (start < uploadRefusal.size()) {
            std::size_t end = uploadRefusal.find(' ', start);
            end = end == std::string::npos ? uploadRefusal.size() : end;
            const std::string word = uploadRefusal.substr(start, end - start);
            // The 1 is the joining space: a row of 34 and a word of 5 make exactly 40 and fit,
            // while a word of 6 makes 41 and starts a new row. A single word longer than 40 is not
            // split and gets a row to itself.
            if (!row.empty() && row.size() + 1 + word.size() > ROW_CHARACTERS) {
                lines.emplace_back(row, Palette::Yellow);
                row.clear();
            }
            row += (row.empty() ? "" : " ") + word;
            // Skips the space just found; after the last word this passes the end of the text and
            // stops the loop.
            start = end + 1;
        }
        // The loop writes a row only when the next word overflows it, so the last one is still
        // pending here.
        if (!row.empty()) {
            lines.emplace_back(row, Palette::Yellow);
        }
        uploadRefusal.clear();
    }
    // A reply with no records is not a missing reply: it adds no rows and no network line.
    if (parsedData) {
        // Must have the same form as `app_id` in the records, or the player's own row is not
        // recognised.
        std::string own = services.ownRecordId ? services.ownRecordId() : settings.deviceUniqueIdentifier;
        // The smaller count wins: 50 records with a limit of 20 give 20 rows, 5 records give 5.
        int n = std::min<int>(static_cast<int>(parsedData->size()), settings.overflowRecordLimit);
        for (int i = 0; i < n; ++i) {
            const ScoreRecord& record = (*parsedData)[static_cast<std::size_t>(i)];
            // The check for an empty identifier keeps records without an `app_id` from being
            // marked as the player's.
            bool mine = !own.empty() && record.app_id == own;
            lines.emplace_back(std::to_string(record.position) + ".  " + record.name,
                               mine ? Palette::Yellow : Palette::White, false,
                               StringsConvert::ConvertToComaFormat(record.score),
                               mine ? Palette::Yellow : Palette::Green);
        }
    } else {
        lines.emplace_back("", Palette::White);
        lines.emplace_back(UserWindow::Texts::NO_NETWORK, Palette::White);
    }
    std::vector<ResultButtonData> buttons;
    if (win) {
        buttons = {{"Return to Calendar", 1, [this] { OnReturnCalendarClose(); }}};
    } else {
        buttons = {{"Close", 2, [this] { OnReturnCalendarClose(); }},
                   {"Solution", 0, [this] { OnReturnSolution(); }},
                   {"Retry", 1, [this] { OnReturnRetry(); }}};
    }
    popUps.ShowScroll(std::move(title), std::move(lines), win, std::move(buttons));
}

void GameWindows::PopUpBackToCalendar() {
    popUps.ShowDialog("RETURN TO CALENDAR", "It will end your current game.\nAre you sure?",
                      {{"OK", 1, [this] { OnBreakGameReturnToCalendarClose(); }},
                       {"Cancel", 2, [this] { OnReturnContinue(); }}});
}

void GameWindows::PopUpExitSolution() {
    popUps.ShowDialog(
        "EXIT FROM SOLUTION", "Would you like to retry this game?",
        {{"New Game", 2, [this] { OnSolutionNewGame(); }}, {"Restart", 0, [this] { OnSolutionRestart(); }}});
}

std::string GameWindows::CreatePostText() const {
    return "Try to beat my score points!\n" + settings.url;
}

// A missing share hook counts as a failed copy and gives the failure notice. The result window
// stays open, so the player can still choose Replay or New.
void GameWindows::OnReturnShare() {
    std::string text = CreatePostText();
    bool shared = services.shareText && services.shareText(text);
    if (services.notice) {
        services.notice(shared ? "Copied to the clipboard" : "Could not copy to the clipboard");
    }
}

// Unlike OnRunNewGame, this does not call SetStopStatsAndSetting before handing over to the
// controller.
void GameWindows::OnReturnReplay() {
    popUps.Close();
    stageManager->GeneralRestartGame();
}

// The end-of-game bookkeeping below applies once per game: after the game's own end it changes nothing.
void GameWindows::OnRunNewGame() {
    popUps.Close();
    // Comes before the new deal, so the bookkeeping meets the game that is ending.
    stageManager->SetStopStatsAndSetting();
    stageManager->GeneralNewGame();
}

// Close on a lost result also leads to a new game, by the same steps as New.
void GameWindows::OnReturnMenuClose() {
    popUps.Close();
    stageManager->SetStopStatsAndSetting();
    stageManager->GeneralNewGame();
}

void GameWindows::OnReturnRetry() {
    popUps.Close();
    stageManager->GeneralRestartGame();
}

// Leaves the daily-challenge flag as it is, in contrast to OnBreakGameReturnToCalendarClose.
void GameWindows::OnReturnCalendarClose() {
    popUps.Close();
    stageManager->SetStopStatsAndSetting();
    stageManager->GeneralBackToCalendar();
}

void GameWindows::OnReturnSolution() {
    popUps.Close();
    // The hook takes precedence; the controller plays the solution only when none was given.
    if (services.showSolution) {
        services.showSolution();
    } else {
        stageManager->ShowSolution();
    }
}

void GameWindows::OnBreakGameReturnToCalendarClose() {
    // The flag is cleared in memory and through the hook before the controller goes back, so the
    // stored value agrees with the settings and the return already runs with the flag off.
    settings.isCalendarGame = false;
    if (services.saveCalendar) {
        services.saveCalendar(0);
    }
    popUps.Close();
    stageManager->SetStopStatsAndSetting();
    stageManager->GeneralBackToCalendar();
}

// Cancel only closes the question; the game and its flag are left untouched.
void GameWindows::OnReturnContinue() {
    popUps.Close();
}

// Leaving the solution for another deal runs the bookkeeping first, while OnSolutionRestart goes
// directly to the restart.
void GameWindows::OnSolutionNewGame() {
    popUps.Close();
    stageManager->SetStopStatsAndSetting();
    stageManager->GeneralNewGame();
}

void GameWindows::OnSolutionRestart() {
    popUps.Close();
    stageManager->GeneralRestartGame();
}

void GameWindows::OnStageCancel() {
    popUps.Close();
}
