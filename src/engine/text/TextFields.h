#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace SolitaireEngine::TextFields {

// Splits at every separator; an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator);

// A plain decimal 32-bit integer with an optional leading minus; throws TextFormatError naming `what`.
int ParseInt(std::string_view field, const std::string& what);

// Throws TextFormatError unless 1 <= rank <= 13 and 0 <= suit <= 3.
void CheckRankAndSuit(int rank, int suit, const std::string& what);

} // namespace SolitaireEngine::TextFields
