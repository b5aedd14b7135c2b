#pragma once

#include <array>

namespace SolitaireEngine::Model {

// The identifiers the engine hands to the table view when a game starts.
struct ConstantContainer {
    int nullCard = -1;
    int deckStackHolder = -100;
    std::array<int, 8> foundationStackHolder{};
    std::array<int, 10> tableauStackHolder{};

    int NULL_CARD() const { return nullCard; }
    int DECK_STACK_HOLDER() const { return deckStackHolder; }
    const std::array<int, 8>& FOUNDATION_STACK_HOLDER() const { return foundationStackHolder; }
    const std::array<int, 10>& TABLEAU_STACK_HOLDER() const { return tableauStackHolder; }
};

} // namespace SolitaireEngine::Model
