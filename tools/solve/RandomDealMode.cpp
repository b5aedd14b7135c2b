/*
 * Prints one deck line, either the deal with a given number or a shuffle made from a seed. Both
 * need the suit count, which is checked first; --number then returns early, so the shuffle runs
 * only without it. The deck goes to the output stream, a drawn seed to the error stream.
 */
#include "Modes.h"
#include "engine/DealNumber.h"
#include "engine/DeckBuilder.h"
#include "engine/text/CalendarParser.h"

#include <ostream>
#include <random>

int RunRandomDeal(const Options& options, ToolStreams& io) {
    const auto suits = options.GetInteger("--suits", 1, 4);
    if (!suits) {
        throw UsageError("--random-deal needs --suits 1, 2 or 4");
    }
    // 3 lies inside the 1-4 range that GetInteger accepts, so it needs a test of its own.
    if (*suits == 3) {
        throw InputError("--suits must be 1, 2 or 4, not 3");
    }
    if (const auto number = options.GetInteger("--number", SolitaireEngine::DealNumber::FIRST,
                                                SolitaireEngine::DealNumber::LAST)) {
        if (options.Has("--seed")) {
            throw UsageError("give --number or --seed, not both");
        }
        io.out << SolitaireEngine::ConvertDeckToString(
                      SolitaireEngine::DealNumber::Deck(static_cast<uint32_t>(*number), static_cast<int>(*suits)))
               << "\n";
        return 0;
    }
    uint32_t seed = 0;
    if (const auto given = options.GetInteger("--seed", 0, UINT32_MAX)) {
        seed = static_cast<uint32_t>(*given);
    } else {
        // Reported so that the same shuffle can be asked for again with --seed.
        seed = std::random_device{}();
        io.err << "seed: " << seed << "\n";
    }
    auto deck = SolitaireEngine::BuildDeck(static_cast<int>(*suits));
    SolitaireEngine::Utility::Random random(seed);
    SolitaireEngine::Shuffle(deck, random);
    io.out << SolitaireEngine::ConvertDeckToString(deck) << "\n";
    return 0;
}
