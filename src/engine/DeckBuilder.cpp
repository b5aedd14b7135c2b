/*
 * Builds the sorted deck block by block and reorders it with draws from the caller's generator.
 * DealNumber relies on both, so another build order or draw sequence would change the numbered
 * deals.
 */
#include "engine/DeckBuilder.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace SolitaireEngine {

namespace {
// Two suits split the blocks into 0 to 3 and 4 to 7; four suits repeat 0, 1, 2, 3 twice.
int SuitOfBlock(int suitCount, int block) {
    switch (suitCount) {
    case 1:
        return 3;
    case 2:
        return block < 4 ? 0 : 3;
    case 4:
        return block % 4;
    default:
        throw std::invalid_argument("suit count must be 1, 2 or 4, not " + std::to_string(suitCount));
    }
}
} // namespace

std::vector<Model::Card> BuildDeck(int suitCount) {
    std::vector<Model::Card> cards;
    cards.reserve(104);
    for (int block = 0; block < 8; ++block) {
        const int suit = SuitOfBlock(suitCount, block);
        for (int rank = Model::Card::ACE; rank <= Model::Card::KING; ++rank) {
            cards.emplace_back(13 * block + rank, rank, suit, false);
        }
    }
    return cards;
}

void Shuffle(std::vector<Model::Card>& cards, Utility::Random& random) {
    for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i) {
        std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(random.Range(0, i))]);
    }
}

} // namespace SolitaireEngine
