/*
 * Builds a 104-card deck, shuffles it by seed and lays it out as ten columns and five stock rows;
 * LayOut reads indexes 0 to 103, so its list must hold that many cards.
 */
#include "engine/solver/RandomDeal.h"

#include <random>
#include <utility>

namespace SolitaireEngine::Solving {

std::vector<SolverCard> OrderedDeck(int suits) {
    std::vector<SolverCard> deck;
    for (int block = 0; block < RUN_COUNT; ++block) {
        // Suit counts other than 2 and 4 give a deck of suit 3 alone.
        int suit = 3;
        if (suits == 2) {
            suit = block < 4 ? 0 : 3;
        } else if (suits == 4) {
            suit = block % 4;
        }
        for (int rank = 1; rank <= RUN_LENGTH; ++rank) {
            deck.push_back(SolverCard{RUN_LENGTH * block + rank, rank, suit, false});
        }
    }
    return deck;
}

std::vector<SolverCard> ShuffledDeck(int suits, uint32_t seed) {
    auto deck = OrderedDeck(suits);
    std::mt19937 random(seed);
    for (int i = static_cast<int>(deck.size()) - 1; i > 0; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(deck[i], deck[pick(random)]);
    }
    return deck;
}

SolverInput LayOut(const std::vector<SolverCard>& startingList) {
    SolverInput input;
    for (int k = 0; k < 54; ++k) {
        // Columns 0 to 3 get six cards and the rest five, so back() below finds a card in each.
        input.columns[k % COLUMN_COUNT].push_back(startingList[k]);
    }
    for (auto& column : input.columns) {
        column.back().faceUp = true;
    }
    for (int row = 0; row < 5; ++row) {
        std::vector<SolverCard> cards;
        for (int c = 0; c < COLUMN_COUNT; ++c) {
            // Row 0 gives column 0 card 54 + 40 + 9 = 103 and row 4 gives column 9 card 54, so the
            // stock is dealt from the end of the list.
            cards.push_back(startingList[54 + 10 * (4 - row) + 9 - c]);
        }
        input.stockRows.push_back(cards);
    }
    return input;
}

} // namespace SolitaireEngine::Solving
