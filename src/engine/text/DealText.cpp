#include "engine/text/DealText.h"

#include "engine/text/TextFields.h"
#include "engine/text/TextFormatError.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace SolitaireEngine {

namespace {

// The fast path of TextFields::ParseInt: the start-up reads thousands of deals, so the group's name for
// the message is only built when a field is bad (ParseInt then throws its usual error).
template <class Name>
int ParseField(std::string_view field, const Name& name, const char* which) {
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc() || ptr != end) {
        TextFields::ParseInt(field, name() + which);
    }
    return value;
}

} // namespace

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
        const auto name = [&] {
            return "deal group " + std::to_string(first + g + 1) + " \"" + std::string(group) + "\"";
        };
        const size_t dash = group.find('-');
        if (dash == std::string_view::npos) {
            throw TextFormatError(name() + ": needs rank-suit");
        }
        // Like a split on '-': what follows a second dash is not read.
        const std::string_view rest = group.substr(dash + 1);
        const int rank = ParseField(group.substr(0, dash), name, " rank");
        const int suit = ParseField(rest.substr(0, rest.find('-')), name, " suit");
        if (rank < 1 || rank > 13 || suit < 0 || suit > 3) {
            TextFields::CheckRankAndSuit(rank, suit, name());
        }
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
