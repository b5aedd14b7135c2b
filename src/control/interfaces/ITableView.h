#pragma once

#include <functional>

// Flight speeds of the card animator.
enum class SpeedKind { Deal, Deck, Move, Undo, Hint, AutoComplete, Solution1x, Solution2x, Solution3x };

// The table view's own operations that the controller needs besides the view commands
// (IViewBaseCommands): preparing and clearing the table, the card animator, blinking and the dance.
// Nothing here answers a rule question; those come from the engine.
class ITableView {
public:
    virtual ~ITableView() = default;

    // Drops the card items of the last deal so that Init can build fresh ones.
    virtual void RemoveCards() = 0;
    // Clears selections, blinks and dimming.
    virtual void ResetView() = 0;
    // Every card stops blinking.
    virtual void DisableBlinkEffect() = 0;

    virtual void SetSpeedKind(SpeedKind kind) = 0;
    // True while any card flight runs; the command list player waits for it.
    virtual bool IsCardsMoving() const = 0;
    // True while the cards of a deal, a restart or a stock row are still being laid out card by card.
    virtual bool IsDealing() const = 0;
    // Lands every running flight at once.
    virtual void ClearAllMoves() = 0;
    // The stock slots are told that an undo is under way.
    virtual void SetStockUndo(bool isUndo) = 0;

    // The win celebration; `onEnd` runs when it is over or tapped away.
    virtual void ShowDance(std::function<void()> onEnd) = 0;
};
