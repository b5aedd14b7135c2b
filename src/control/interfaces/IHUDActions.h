#pragma once

// The in-game buttons, as the HUD reports them to the game controller. The HUD calls the card actions'
// OnClickAnywhere before each button that counts the game.
class IHUDActions {
public:
    virtual ~IHUDActions() = default;
    virtual void OnBackToMenuPressed() = 0;
    virtual void OnShowManualPressed() = 0;
    virtual void OnOptionsPressed() = 0;
    virtual void OnSolutionPressed() = 0;
    virtual void OnNewGamePressed() = 0;
    virtual void OnRestartPressed() = 0;
    virtual void OnDailyChallengePressed() = 0;
    virtual void OnStatisticPressed() = 0;
    virtual void OnHintsPressed() = 0;
    virtual void OnUndoPressed() = 0;
    virtual void OnNoUsefulHintsPressed() = 0;
    virtual void OnExitSolution() = 0;

    // Whether the hint button plays a hint or offers the no-hint menu.
    virtual bool HasHint() const = 0;
    // The playback buttons of a solution: pause, and play at one, two or three times the speed.
    virtual void OnPauseSolutionPressed() = 0;
    virtual void OnPlaySolutionPressed(int speed) = 0;
    // "Undo to the last winnable position": undoes back to the latest table the solver can still win.
    virtual void OnUndoToWinnablePressed() = 0;
    // The Cancel of a search the player waits on: the game stays as it was.
    virtual void OnCancelSearchPressed() = 0;
};
