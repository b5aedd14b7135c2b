#pragma once

#include "engine/Data.h"
#include "engine/model/ContractCommand.h"
#include "engine/utility/Utils.h"

#include <cstdint>
#include <vector>

namespace SolitaireEngine {

// The rules, answered from the engine's own records. A card may be lifted when it is face up and it and
// every card on it run down one rank at a time in one suit; it may go onto the top card of another
// column one rank higher, whatever the suit, or onto an empty column.
class Logic {
public:
    explicit Logic(Data& data_) : data(&data_) {}
    Logic(Data& data_, uint32_t seed) : data(&data_), utils(seed) {}
    // Random choices draw from the given generator.
    Logic(Data& data_, Utility::Random& random) : data(&data_), utils(random) {}
    // Works on another table, keeping the random helper (used when the owning facade is copied).
    void Rebind(Data& data_) { data = &data_; }

    bool IsMovableRun(int id) const;
    bool CanAttach(int idFrom, int idTo) const;
    // `to` is the pivot of an empty column other than the one `from` lies in.
    bool CanPutCardToCommunityBase(const Model::IdResult& from, const Model::IdResult& to) const;
    // `to` is the face-up top card of another column, one rank above `from`.
    bool CanPutCardToCommunityCards(const Model::IdResult& from, const Model::IdResult& to) const;

    // Every column top one rank above the card, left to right; failing that, the leftmost empty column.
    std::vector<int> FindUserPlace(int id) const;
    // The same, except that a card already lying on a face-up card one rank above gets none.
    std::vector<int> FindSolverPlace(int id) const;
    bool HasBetterPlace(int id) const { return !FindUserPlace(id).empty(); }
    // A random element of FindUserPlace, or NULL_CARD.
    int GetBetterPlace(int id);
    // Moves of FindSolverPlace for every liftable card, left to right and bottom to top; when there is
    // none and a row may be dealt, the one stock step naming the next row's pivot twice.
    std::vector<Model::ContractCommand> GetHints() const;
    // Every legal step: each lift onto each target, and the next stock row when it may be dealt.
    std::vector<Model::ContractCommand> GetLegalSteps() const;
    // The face-down card a move of `id` would uncover, or NULL_CARD.
    int ShouldOpenDownCard(int id) const;
    bool IsComplete() const { return data->FoundationCount() > Data::FOUNDATION_COUNT - 1; }
    bool IsCommunityHasAllOpenCard() const;
    bool CanDealRow() const { return data->CanDealRow(); }

    // The stock queries read the rows still to deal, as one pile whose top is the next card dealt.
    bool IsDeckEmpty() const { return DeckTotalCardsCount() == 0; }
    bool IsDeckOpenedAllCards() const;
    int DeckTotalCardsCount() const;
    int GetLastClosedCardInDeck() const;
    int DeckRestCardsCount() const;
    void ReverseDeck(bool isOpenCard);
    // One stock step: deals the next row. Returns the row's pivot, or NULL_CARD when none may be dealt.
    int GetNextDeckCard() { return data->DealRow(); }
    bool UndoShiftDeck() { return data->UndoDealRow(); }

    bool Move(int idFrom, int idTo) { return data->Move(idFrom, idTo); }
    void TurnCard(int id) { data->TurnCard(id); }
    bool SetOpenCard(int id, bool value) { return data->SetOpenCard(id, value); }

    Utility::Utils& GetUtils() { return utils; }

private:
    Data* data;
    Utility::Utils utils;
};

} // namespace SolitaireEngine
