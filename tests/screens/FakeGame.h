/*
 * Lets HUD tests run against a game that plays nothing and just writes down what it was asked.
 * Button handlers append a short string to one list in call order, so comparing the whole list
 * catches missing, extra and swapped calls at once. Card moves leave no entry, and the command
 * makers return an empty CommandPtr.
 */
#pragma once

#include "control/interfaces/ICardActions.h"
#include "control/interfaces/IHUDActions.h"

#include <string>
#include <vector>

// The game controller's side of the HUD, recording every call by name.
class FakeGame : public IHUDActions, public ICardActions {
public:
    std::vector<std::string> calls;
    // The answer HasHint gives; clearing it sends the HUD down its path for a position without a
    // hint.
    bool hasHint = true;
    // Counted apart from calls, since it comes along with other presses and would add an entry to
    // their expected lists.
    int clickAnywhere = 0;

    void OnBackToMenuPressed() override { calls.push_back("BackToMenu"); }
    void OnShowManualPressed() override { calls.push_back("Manual"); }
    void OnOptionsPressed() override { calls.push_back("Options"); }
    void OnSolutionPressed() override { calls.push_back("Solution"); }
    void OnNewGamePressed() override { calls.push_back("NewGame"); }
    void OnRestartPressed() override { calls.push_back("Restart"); }
    void OnDailyChallengePressed() override { calls.push_back("DailyChallenge"); }
    void OnStatisticPressed() override { calls.push_back("Statistic"); }
    void OnHintsPressed() override { calls.push_back("Hints"); }
    void OnUndoPressed() override { calls.push_back("Undo"); }
    // Recorded under the menu entry's wording, not the method's name.
    void OnNoUsefulHintsPressed() override { calls.push_back("EndGame"); }
    void OnExitSolution() override { calls.push_back("ExitSolution"); }
    bool HasHint() const override { return hasHint; }
    void OnPauseSolutionPressed() override { calls.push_back("Pause"); }
    // The speed is part of the entry, so speed 2 reads "Play2".
    void OnPlaySolutionPressed(int speed) override { calls.push_back("Play" + std::to_string(speed)); }
    void OnUndoToWinnablePressed() override { calls.push_back("UndoToWinnable"); }
    void OnCancelSearchPressed() override { calls.push_back("CancelSearch"); }

    void OnClickCard(int, int) override {}
    void OnDropCard(int, int, const std::vector<int>&) override {}
    void OnClickDeck() override { calls.push_back("ClickDeck"); }
    void OnTurnDeck() override {}
    void OnClickAnywhere() override { ++clickAnywhere; }
    bool IsPlayingBack() const override { return false; }
    CommandPtr CompleteCardSpider(int, int, int) override { return {}; }
    CommandPtr AddMoveCard(int, int, int) override { return {}; }
    void ExecuteRow(const CommandPtr&) override {}
};
