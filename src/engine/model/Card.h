/*
 * Holds one card as a plain value: its identity, its face and two flags for payments already made.
 * Copies are independent, so changing a copy leaves the card in the pile as it was.
 */
#pragma once

#include <string>

namespace SolitaireEngine::Model {

// One playing card. Suits: 0 diamonds, 1 hearts, 2 clubs, 3 spades; ranks 1 (Ace) to 13 (King).
struct Card {
    // The highest suit number that counts as red: suits 0 and 1 are red, 2 and 3 are not. The test
    // in IsRed depends on the red suits being numbered first.
    static constexpr int RED_SUIT_RANGE = 1;
    static constexpr int ACE = 1;
    static constexpr int KING = 13;

    int id = 0;
    int rank = 0;
    int suit = 0;
    bool isOpened = false;
    // One-time payments already made for this card.
    bool isMovedToCommunity = false;
    bool isMovedToThron = false;

    Card() = default;
    Card(int id_, int rank_, int suit_, bool isOpened_ = false)
        : id(id_), rank(rank_), suit(suit_), isOpened(isOpened_) {}
    Card(int id_, int rank_, int suit_, bool isOpened_, bool movedToCommunity, bool movedToThron)
        : id(id_), rank(rank_), suit(suit_), isOpened(isOpened_), isMovedToCommunity(movedToCommunity),
          isMovedToThron(movedToThron) {}

    int Id() const { return id; }
    int Rank() const { return rank; }
    int Suit() const { return suit; }
    bool IsOpened() const { return isOpened; }
    void IsOpened(bool value) { isOpened = value; }
    bool IsPayedForCommunity() const { return isMovedToCommunity; }
    void IsPayedForCommunity(bool value) { isMovedToCommunity = value; }
    bool IsPayedForThron() const { return isMovedToThron; }
    void IsPayedForThron(bool value) { isMovedToThron = value; }

    bool IsRed() const { return suit <= RED_SUIT_RANGE; }
    bool IsAce() const { return rank == ACE; }
    bool IsKing() const { return rank == KING; }

    Card Copy() const { return *this; }
    // Keeps the two payment flags.
    void SetCard(int id_, int rank_, int suit_, bool isOpened_);
    std::string ToString() const;

    // Compares all six fields, payment flags included, so the same card before and after a payment
    // is not equal.
    bool operator==(const Card&) const = default;
};

} // namespace SolitaireEngine::Model
