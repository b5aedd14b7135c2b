#include "engine/DealNumber.h"

#include "engine/DeckBuilder.h"
#include "engine/utility/Random.h"

#include <stdexcept>
#include <string>

namespace SolitaireEngine {

std::vector<Model::Card> DealNumber::Deck(std::uint32_t number, int suitCount) {
    if (number < FIRST) {
        throw std::invalid_argument("deal numbers start at 1, not " + std::to_string(number));
    }
    std::vector<Model::Card> deck = BuildDeck(suitCount);
    // The number seeds the project's own generator; its draws are computed by our code, not by the
    // standard distributions, so they are the same everywhere.
    Utility::Random random(number);
    Shuffle(deck, random);
    return deck;
}

std::optional<std::uint32_t> DealNumber::Parse(std::string_view text) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value < FIRST || value > LAST) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace SolitaireEngine
