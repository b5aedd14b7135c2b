#include "engine/text/DealText.h"

#include "engine/text/TextFields.h"
#include "engine/text/TextFormatError.h"

#include <utility>

namespace SolitaireEngine {

void DealText::Apply(std::vector<Model::Card>& cards, const std::string& text) {
    const auto groups = TextFields::Split(text, '*');
    const size_t count = cards.size();
    if (groups.size() < count) {
        throw TextFormatError("deal text has " + std::to_string(groups.size()) + " groups for " +
                              std::to_string(count) + " cards");
    }
    // Read everything first, so a bad group leaves the cards as they were.
    std::vector<std::pair<int, int>> faces(count);
    const size_t first = groups.size() - count;
    for (size_t g = 0; g < count; ++g) {
        const auto group = groups[first + g];
        const std::string name =
            "deal group " + std::to_string(first + g + 1) + " \"" + std::string(group) + "\"";
        const auto fields = TextFields::Split(group, '-');
        if (fields.size() < 2) {
            throw TextFormatError(name + ": needs rank-suit");
        }
        const int rank = TextFields::ParseInt(fields[0], name + " rank");
        const int suit = TextFields::ParseInt(fields[1], name + " suit");
        TextFields::CheckRankAndSuit(rank, suit, name);
        faces[count - 1 - g] = {rank, suit};
    }
    for (size_t k = 0; k < count; ++k) {
        cards[k].rank = faces[k].first;
        cards[k].suit = faces[k].second;
    }
}

std::string DealText::Write(const std::vector<Model::Card>& cards) {
    std::string text;
    for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
        text += "*" + std::to_string(card->rank) + "-" + std::to_string(card->suit);
    }
    return text;
}

} // namespace SolitaireEngine
