#pragma once

// What engine-side commands act on: the game controller, which forwards to the engine and adds sounds
// and bookkeeping.
class IManagerBaseCommands {
public:
    virtual ~IManagerBaseCommands() = default;
    // Card idFrom and the cards on it go onto the pile of idTo.
    virtual void Move(int idFrom, int idTo) = 0;
    virtual void TurnCard(int id) = 0;
    // Deals the next stock row; returns the row's pivot, or -1 when nothing was dealt.
    virtual int ShiftDeck() = 0;
    virtual void UndoShiftDeck() = 0;
    virtual void ReverseDeck(bool isOpenCard) = 0;
    // Negative values subtract.
    virtual void Score(int score) = 0;
    virtual void SetThronCardMove(int id, bool isMoved) = 0;
    virtual void SetCommunityCardMove(int id, bool isMoved) = 0;
};
