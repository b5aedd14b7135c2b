#include "Modes.h"
#include "engine/DeckBuilder.h"
#include "engine/text/CalendarParser.h"

#include <ostream>
#include <random>

int RunRandomDeal(const Options& options, ToolStreams& io) {
    const auto suits = options.GetInteger("--suits", 1, 4);
    if (!suits) {
        throw UsageError("--random-deal needs --suits 1, 2 or 4");
    }
    if (*suits == 3) {
        throw InputError("--suits must be 1, 2 or 4, not 3");
    }
    uint32_t seed = 0;
    if (const auto given = options.GetInteger("--seed", 0, UINT32_MAX)) {
        seed = static_cast<uint32_t>(*given);
    } else {
        seed = std::random_device{}();
        io.err << "seed: " << seed << "\n";
    }
    auto deck = SolitaireEngine::BuildDeck(static_cast<int>(*suits));
    SolitaireEngine::Utility::Random random(seed);
    SolitaireEngine::Shuffle(deck, random);
    io.out << SolitaireEngine::ConvertDeckToString(deck) << "\n";
    return 0;
}
