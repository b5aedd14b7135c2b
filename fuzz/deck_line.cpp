// The deck line reader: a line it accepts must come back unchanged through the writer, and the writer's
// text must be its own fixed point; a line it refuses must raise TextFormatError and nothing else.
#include "FuzzCheck.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/TextFormatError.h"

using namespace SolitaireEngine;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string line = AsText(data, size);
    std::vector<Model::Card> cards;
    try {
        cards = CalendarParser::DeckParse(line);
    } catch (const TextFormatError& error) {
        Require(*error.what() != '\0', "a refused deck line says why");
        return 0;
    }
    Require(!cards.empty(), "an accepted deck line holds a card");
    for (const auto& card : cards) {
        Require(card.rank >= 1 && card.rank <= 13 && card.suit >= 0 && card.suit <= 3,
                "accepted cards have a real rank and suit");
        Require(!card.isMovedToCommunity && !card.isMovedToThron, "a read card has no payments yet");
    }
    const std::string written = ConvertDeckToString(cards);
    const auto again = CalendarParser::DeckParse(written);
    Require(again == cards, "the written deck line reads back as the same cards");
    Require(ConvertDeckToString(again) == written, "the written deck line is its own fixed point");
    return 0;
}
