#pragma once

#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"

#include <vector>

// Builds tables card by card: start from the four-suit deck in id order, then give chosen places the
// ranks and suits a test needs.
namespace TableFixture {

using SolitaireEngine::Model::Card;

constexpr int ColumnLength(int column) {
    return column < 4 ? 6 : 5;
}

// Starting-list index of the card at `position` (0 = bottom) of a dealt column.
constexpr int StartIndex(int column, int position) {
    return column + 10 * position;
}
constexpr int TopIndex(int column) {
    return StartIndex(column, ColumnLength(column) - 1);
}
constexpr int UnderTopIndex(int column) {
    return StartIndex(column, ColumnLength(column) - 2);
}

inline std::vector<Card> FourSuitDeck() {
    return SolitaireEngine::BuildDeck(4);
}

inline void SetFace(std::vector<Card>& deck, int index, int rank, int suit) {
    deck[static_cast<size_t>(index)].rank = rank;
    deck[static_cast<size_t>(index)].suit = suit;
}

inline int IdAt(const std::vector<Card>& deck, int index) {
    return deck[static_cast<size_t>(index)].id;
}

// Every column top a King of its own suit: no card can move anywhere.
inline std::vector<Card> DeckWithoutMoves() {
    std::vector<Card> deck = FourSuitDeck();
    for (int column = 0; column < 10; ++column) {
        SetFace(deck, TopIndex(column), 13, column % 4);
    }
    return deck;
}

} // namespace TableFixture
