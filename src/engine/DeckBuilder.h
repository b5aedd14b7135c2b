#pragma once

#include "engine/model/Card.h"
#include "engine/utility/Random.h"

#include <vector>

namespace SolitaireEngine {

// The 104 cards of a new deal for 1, 2 or 4 suits: eight blocks of Ace to King, card id 13*block + rank,
// all face down. Any other suit count throws std::invalid_argument.
std::vector<Model::Card> BuildDeck(int suitCount);

// Fisher-Yates shuffle in place, j drawn from 0..i inclusive.
void Shuffle(std::vector<Model::Card>& cards, Utility::Random& random);

} // namespace SolitaireEngine
