#pragma once

#include "engine/model/Card.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The deal grid: row 0 the bottom of the columns, "0" a face-down card, "1" a face-up card, " " none.
using DealGrid = std::array<std::array<std::string, 10>, 6>;

// What view-side commands act on: the table view's adapter.
class IViewBaseCommands {
public:
    virtual ~IViewBaseCommands() = default;
    virtual void Init(int null_card, int deck_stack_holder, const std::array<int, 8>& foundation_stack_holder,
                      const std::array<int, 10>& tableau_stack_holder,
                      const std::vector<SolitaireEngine::Model::Card>& startingCards,
                      const DealGrid& dealContract) = 0;
    virtual void Restart(const std::vector<int>& list, std::function<void()> callback) = 0;
    // With move_back_to_parent the move is only shown, as a hint, and the card ends where it was.
    virtual void MoveCard(int id, int destination_id, bool animation, bool move_back_to_parent) = 0;
    // Shows the card face up when movePrevCard is true, face down otherwise.
    virtual void TurnCard(int id, bool movePrevCard) = 0;
    virtual void ShakeCard(int id) = 0;
    virtual void BlinkCard(int id) = 0;
    virtual void UnblinkAll() = 0;
    virtual int ShiftDeck(bool forward) = 0;
    virtual void TurnDeck(bool forward) = 0;

    // Undo of a row of card moves (a dealt stock row or a removed run). Before the moves are undone:
    // cards are being returned, and whether the row is a removed run.
    virtual void SetReturnCard(bool value) = 0;
    virtual void SetCompleteRowCard(bool value) = 0;
    // After the moves: the run count drops by one (removed run) or the stock group shows again.
    virtual void UndoCompleteRun() = 0;
    virtual void UpStockDealCard() = 0;
    // Turns every card left in the stock face down.
    virtual void OffAllCardInContainerCard() = 0;
};
