#pragma once

#include "engine/model/Card.h"
#include "engine/model/ContractCommand.h"

#include <string>
#include <vector>

namespace SolitaireEngine {

// Readers of the deck line ("id:rank:suit:opened" entries joined by "*") and the solution line
// ("state:idFrom:idTo" entries joined by "*"). A malformed line throws TextFormatError naming the entry.
class CalendarParser {
public:
    // The opened flag is face up exactly when it reads "1".
    static std::vector<Model::Card> DeckParse(const std::string& deck);
    static std::vector<Model::ContractCommand> SolutionCommandsParse(const std::string& commands);
};

// Writers of the same forms; an empty list gives an empty line.
std::string ConvertDeckToString(const std::vector<Model::Card>& cards);
std::string ConvertSolutionToString(const std::vector<Model::ContractCommand>& commands);

} // namespace SolitaireEngine
