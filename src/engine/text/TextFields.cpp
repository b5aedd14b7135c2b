/*
 * Helpers for reading text fields: Split cuts a text into views, while ParseInt and
 * CheckRankAndSuit refuse bad values with an error that starts with the caller's label.
 */
#include "engine/text/TextFields.h"

#include "engine/text/TextFormatError.h"

#include <charconv>

namespace SolitaireEngine::TextFields {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The pieces point into the text, so its characters must outlive them. Neighbouring separators
    // give an empty piece: "a**b" cut at '*' is "a", "", "b".
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

int ParseInt(std::string_view field, const std::string& what) {
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, value);
    // from_chars stops at the first character it can't use, so ptr short of end means trailing
    // text, as in "12x".
    if (field.empty() || error != std::errc() || ptr != end) {
        throw TextFormatError(what + ": \"" + std::string(field) + "\" is not an integer");
    }
    return value;
}

void CheckRankAndSuit(int rank, int suit, const std::string& what) {
    if (rank < 1 || rank > 13) {
        throw TextFormatError(what + ": rank " + std::to_string(rank) + " is outside 1-13");
    }
    if (suit < 0 || suit > 3) {
        throw TextFormatError(what + ": suit " + std::to_string(suit) + " is outside 0-3");
    }
}

} // namespace SolitaireEngine::TextFields
