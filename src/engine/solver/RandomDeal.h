#pragma once

// Shuffled deals for tests and benchmarks of the search, laid out as the table lays out a starting
// list: column i holds starting cards i, 10+i, 20+i, ... (first 54), top card face up, and the stock
// row dealt k-th (k = 0..4) gives column i starting card 54 + 10*(4-k) + 9 - i.

#include "engine/solver/SolverTypes.h"

#include <cstdint>
#include <vector>

namespace SolitaireEngine::Solving {

// Ids 13*b + r for block b and rank r; suits per block as the suit count (1, 2 or 4) gives them.
std::vector<SolverCard> OrderedDeck(int suits);
// Fisher-Yates over std::mt19937 seeded with seed, j drawn from 0..i inclusive.
std::vector<SolverCard> ShuffledDeck(int suits, uint32_t seed);
SolverInput LayOut(const std::vector<SolverCard>& startingList);

} // namespace SolitaireEngine::Solving
