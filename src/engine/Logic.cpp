/*
 * Answers which cards may be lifted and where they may go, reading the table through a pointer
 * that Rebind can redirect. IsMovableRun is the gate for CanAttach and the place searches, which
 * then compare ranks and columns. GetHints offers a selection built on those searches, while
 * GetLegalSteps walks the columns itself and lists every step. The stock queries read the rows
 * that remain, and ReverseDeck changes their face-up flags. Only GetBetterPlace makes a random
 * choice here.
 */
#include "engine/Logic.h"

#include <algorithm>

namespace SolitaireEngine {

using Model::ContractCommand;
using Model::IdResult;
using Model::State;

// Looks from the card up to the top of its column. The top card itself has nothing above it and
// passes by being face up; cards in the stock or on a foundation are refused.
bool Logic::IsMovableRun(int id) const {
    const IdResult found = data->IdAnalizator(id);
    if (!found.isCard || !found.isInCommunity || !found.card.isOpened) {
        return false;
    }
    const auto& cards = data->Holder()[static_cast<size_t>(found.conteinerIndex)].element;
    for (auto k = static_cast<size_t>(found.elementIndex) + 1; k < cards.size(); ++k) {
        const auto& below = cards[k - 1];
        const auto& card = cards[k];
        // Compares each card with the one it lies on: 9, 8, 7 in one suit passes, while a 7 of
        // another suit on the 8 makes the 9 and the 8 immovable.
        if (!card.isOpened || card.suit != below.suit || card.rank != below.rank - 1) {
            return false;
        }
    }
    return true;
}

// The pivot of a column that holds cards also reports isInCommunityBase, so emptiness is tested
// separately. The first test also ensures that conteinerIndex refers to a column before it is used
// as an index.
bool Logic::CanPutCardToCommunityBase(const IdResult& from, const IdResult& to) const {
    return to.isInCommunityBase && from.isCard && from.conteinerIndex != to.conteinerIndex &&
           data->Holder()[static_cast<size_t>(to.conteinerIndex)].IsEmpty();
}

bool Logic::CanPutCardToCommunityCards(const IdResult& from, const IdResult& to) const {
    // A 7 fits on an 8, since 8 - 7 = 1. Whether `from` may be lifted is not tested here;
    // CanAttach does that first.
    return to.isInCommunity && to.isLast && to.card.isOpened && from.isCard &&
           from.conteinerIndex != to.conteinerIndex && to.card.rank - from.card.rank == 1;
}

bool Logic::CanAttach(int idFrom, int idTo) const {
    if (!IsMovableRun(idFrom)) {
        return false;
    }
    const IdResult from = data->IdAnalizator(idFrom);
    const IdResult to = data->IdAnalizator(idTo);
    return CanPutCardToCommunityBase(from, to) || CanPutCardToCommunityCards(from, to);
}

std::vector<int> Logic::FindUserPlace(int id) const {
    std::vector<int> places;
    if (!IsMovableRun(id)) {
        return places;
    }
    // IsMovableRun has confirmed that the card lies in a column, so its conteinerIndex can be
    // compared with the column number below.
    const IdResult from = data->IdAnalizator(id);
    const auto& columns = data->Holder();
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto& column = columns[i];
        if (static_cast<int>(i) != from.conteinerIndex && !column.IsEmpty() && column.Top().isOpened &&
            column.Top().rank == from.card.rank + 1) {
            places.push_back(column.Top().id);
        }
    }
    // An empty column is considered only when no column top fits, and then just the leftmost one.
    // It cannot be the card's own column, which holds at least that card.
    if (places.empty()) {
        const auto empty =
            std::find_if(columns.begin(), columns.end(), [](const auto& c) { return c.IsEmpty(); });
        if (empty != columns.end()) {
            places.push_back(empty->id);
        }
    }
    return places;
}

std::vector<int> Logic::FindSolverPlace(int id) const {
    const IdResult from = data->IdAnalizator(id);
    // The isFirst test comes first because a bottom card has no neighbour at elementIndex - 1.
    if (from.isInCommunity && !from.isFirst) {
        const auto& below = data->Holder()[static_cast<size_t>(from.conteinerIndex)]
                                .element[static_cast<size_t>(from.elementIndex - 1)];
        // Suits are not compared: an 8 on a face-up 9 of another suit gets no place, even if a 9
        // of its own suit is free elsewhere.
        if (below.isOpened && below.rank == from.card.rank + 1) {
            return {};
        }
    }
    return FindUserPlace(id);
}

int Logic::GetBetterPlace(int id) {
    const std::vector<int> places = FindUserPlace(id);
    return places.empty() ? Data::NULL_CARD : utils.RandomElement(places);
}

std::vector<ContractCommand> Logic::GetHints() const {
    std::vector<ContractCommand> hints;
    for (const auto& column : data->Holder()) {
        for (const auto& card : column.element) {
            if (!card.isOpened || !IsMovableRun(card.id)) {
                continue;
            }
            for (int place : FindSolverPlace(card.id)) {
                hints.emplace_back(State::Move, card.id, place);
            }
        }
    }
    // A deal is suggested only when the columns gave no hint. CanDealRow also guarantees that
    // NextStockRow is not -1, so it can serve as an index.
    if (hints.empty() && data->CanDealRow()) {
        const int row = Data::STOCK_PIVOTS[static_cast<size_t>(data->NextStockRow())];
        hints.emplace_back(State::ShiftDeckOnece, row, row);
    }
    return hints;
}

std::vector<ContractCommand> Logic::GetLegalSteps() const {
    std::vector<ContractCommand> steps;
    const auto& columns = data->Holder();
    for (size_t from = 0; from < columns.size(); ++from) {
        const auto& cards = columns[from].element;
        // Only the top run can be lifted: walk down from the top while the run holds.
        for (size_t k = cards.size(); k-- > 0;) {
            const auto& card = cards[k];
            // A card that breaks the run ends the walk, since everything beneath it is blocked as
            // well. With 10, 9, 8, 7 on top and only the 10 in another suit, steps are collected
            // for 7, 8 and 9.
            if (!card.isOpened || (k + 1 < cards.size() &&
                                   (cards[k + 1].suit != card.suit || cards[k + 1].rank != card.rank - 1))) {
                break;
            }
            for (size_t to = 0; to < columns.size(); ++to) {
                if (to == from) {
                    continue;
                }
                // Each empty column gives a step of its own, even when a fitting card exists
                // elsewhere, unlike in FindUserPlace.
                if (columns[to].IsEmpty()) {
                    steps.emplace_back(State::Move, card.id, columns[to].id);
                } else if (columns[to].Top().isOpened && columns[to].Top().rank == card.rank + 1) {
                    steps.emplace_back(State::Move, card.id, columns[to].Top().id);
                }
            }
        }
    }
    if (data->CanDealRow()) {
        const int row = Data::STOCK_PIVOTS[static_cast<size_t>(data->NextStockRow())];
        steps.emplace_back(State::ShiftDeckOnece, row, row);
    }
    return steps;
}

int Logic::ShouldOpenDownCard(int id) const {
    const IdResult found = data->IdAnalizator(id);
    // A bottom card uncovers nothing, and leaving here keeps elementIndex - 1 from going below
    // zero.
    if (!found.isCard || !found.isInCommunity || found.isFirst) {
        return Data::NULL_CARD;
    }
    const auto& below = data->Holder()[static_cast<size_t>(found.conteinerIndex)]
                            .element[static_cast<size_t>(found.elementIndex - 1)];
    return below.isOpened ? Data::NULL_CARD : below.id;
}

// An empty column counts as open, because all_of is true for an empty range.
bool Logic::IsCommunityHasAllOpenCard() const {
    return std::all_of(data->Holder().begin(), data->Holder().end(), [](const auto& column) {
        return std::all_of(column.element.begin(), column.element.end(),
                           [](const auto& c) { return c.isOpened; });
    });
}

// Dealt rows are empty and pass, so a used-up stock answers true.
bool Logic::IsDeckOpenedAllCards() const {
    return std::all_of(data->Stock().begin(), data->Stock().end(), [](const auto& row) {
        return std::all_of(row.element.begin(), row.element.end(), [](const auto& c) { return c.isOpened; });
    });
}

int Logic::DeckTotalCardsCount() const {
    int count = 0;
    for (const auto& row : data->Stock()) {
        count += static_cast<int>(row.element.size());
    }
    return count;
}

int Logic::GetLastClosedCardInDeck() const {
    // Bottom to top: the last row to deal lies lowest, the next card to deal on top.
    int last = Data::DECK_PIVOT;
    // Each face-down card found replaces the one before, so the last one met, nearest to being
    // dealt, remains. If there is none, DECK_PIVOT is returned.
    for (auto r = data->Stock().size(); r-- > 0;) {
        for (const auto& card : data->Stock()[r].element) {
            if (!card.isOpened) {
                last = card.id;
            }
        }
    }
    return last;
}

int Logic::DeckRestCardsCount() const {
    const IdResult found = data->IdAnalizator(GetLastClosedCardInDeck());
    // Without a face-down card the id looked up is DECK_PIVOT, which is no card, and the answer is
    // 0.
    return (!found.isCard) ? 0 : found.elementIndex + 1;
}

void Logic::ReverseDeck(bool isOpenCard) {
    for (const auto& row : data->Stock()) {
        for (const auto& card : row.element) {
            // Only a flag inside the record changes. Adding or removing cards here would
            // invalidate the loops running over the same rows.
            data->SetOpenCard(card.id, isOpenCard);
        }
    }
}

} // namespace SolitaireEngine
