/*
 * Resets a card's identity and face, and renders a card as one line of text for logs.
 */
#include "engine/model/Card.h"

namespace SolitaireEngine::Model {

namespace {
const char* Word(bool value) {
    return value ? "True" : "False";
}
} // namespace

void Card::SetCard(int id_, int rank_, int suit_, bool isOpened_) {
    id = id_;
    rank = rank_;
    suit = suit_;
    isOpened = isOpened_;
}

// The two payment flags are left out, so cards that differ only in them print alike.
std::string Card::ToString() const {
    return "[Card: Id=" + std::to_string(id) + ", Rank=" + std::to_string(rank) +
           ", Suit=" + std::to_string(suit) + ", IsOpened=" + Word(isOpened) + ", IsRed=" + Word(IsRed()) +
           ", IsAce=" + Word(IsAce()) + ", IsKing=" + Word(IsKing()) + "]";
}

} // namespace SolitaireEngine::Model
