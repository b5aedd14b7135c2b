/*
 * Turns deck and solution lines into cards and commands, and back again. Both readers cut the line
 * at '*' into entries and each entry at ':' into fields, then convert the fields through
 * TextFields. The first bad entry ends the read with an exception, so a caller never gets a
 * partial list. The writers put the fields in the order the readers expect.
 */
#include "engine/text/CalendarParser.h"

#include "engine/text/TextFields.h"
#include "engine/text/TextFormatError.h"

namespace SolitaireEngine {

using TextFields::ParseInt;
using TextFields::Split;

namespace {
// Positions count from 1, so index 0 of a deck is reported as card entry 1, followed by the quoted
// entry.
std::string EntryName(const char* kind, size_t index, std::string_view entry) {
    return std::string(kind) + " entry " + std::to_string(index + 1) + " \"" + std::string(entry) + "\"";
}
} // namespace

std::vector<Model::Card> CalendarParser::DeckParse(const std::string& deck) {
    std::vector<Model::Card> cards;
    const auto entries = Split(deck, '*');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = EntryName("card", i, entries[i]);
        const auto fields = Split(entries[i], ':');
        // Fields past the fourth are ignored. An empty line fails here too: Split returns one
        // empty entry, which counts as one field.
        if (fields.size() < 4) {
            throw TextFormatError(name + ": needs 4 fields (id:rank:suit:opened), has " +
                                  std::to_string(fields.size()));
        }
        const int id = ParseInt(fields[0], name + " id");
        const int rank = ParseInt(fields[1], name + " rank");
        const int suit = ParseInt(fields[2], name + " suit");
        // ParseInt accepts a rank such as 14; it is refused here, before the card is stored.
        TextFields::CheckRankAndSuit(rank, suit, name);
        cards.emplace_back(id, rank, suit, fields[3] == "1");
    }
    return cards;
}

std::vector<Model::ContractCommand> CalendarParser::SolutionCommandsParse(const std::string& commands) {
    std::vector<Model::ContractCommand> steps;
    const auto entries = Split(commands, '*');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = EntryName("command", i, entries[i]);
        const auto fields = Split(entries[i], ':');
        if (fields.size() < 3) {
            throw TextFormatError(name + ": needs 3 fields (state:idFrom:idTo), has " +
                                  std::to_string(fields.size()));
        }
        // A state number outside the known ones reads as is; the converters skip it.
        const int state = ParseInt(fields[0], name + " state");
        steps.emplace_back(static_cast<Model::State>(state), ParseInt(fields[1], name + " idFrom"),
                           ParseInt(fields[2], name + " idTo"));
    }
    return steps;
}

std::string ConvertDeckToString(const std::vector<Model::Card>& cards) {
    std::string line;
    for (const auto& card : cards) {
        // The separator goes before each entry but the first, which is known by the line still
        // being empty. A face-up card with id 5, rank 13 and suit 2 adds "5:13:2:1".
        line += (line.empty() ? "" : "*") + std::to_string(card.id) + ":" + std::to_string(card.rank) + ":" +
                std::to_string(card.suit) + ":" + (card.isOpened ? "1" : "0");
    }
    return line;
}

std::string ConvertSolutionToString(const std::vector<Model::ContractCommand>& commands) {
    std::string line;
    for (const auto& step : commands) {
        // The state is written as its number, the form SolutionCommandsParse casts back.
        line += (line.empty() ? "" : "*") + std::to_string(static_cast<int>(step.action)) + ":" +
                std::to_string(step.idFrom) + ":" + std::to_string(step.idTo);
    }
    return line;
}

} // namespace SolitaireEngine
