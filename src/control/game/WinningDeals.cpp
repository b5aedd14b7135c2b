/*
 * Reads lists of deal texts from disk and keeps one list per suit count, giving up on a whole list
 * at its first bad entry. Load asks FileName for each name, LoadList checks the lines against that
 * suit count's deck, and Set stores the result. Slot alone maps a suit count to an array index, so
 * a count other than 1, 2 or 4 fails the same way in FileName, Set and For.
 */
#include "control/game/WinningDeals.h"

#include "engine/DeckBuilder.h"
#include "engine/text/DealText.h"
#include "engine/text/TextFormatError.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <utility>

namespace {

// How many cards of each rank and suit: two decks hold the same cards exactly when these agree.
using FaceCounts = std::array<int, 14 * 4>;

FaceCounts Faces(const std::vector<SolitaireEngine::Model::Card>& cards) {
    FaceCounts counts{};
    for (const auto& card : cards) {
        // Rank 13 with suit 3 lands on 13 * 4 + 3 = 55, the last of the 56 counters; the index is
        // not range-checked.
        ++counts[static_cast<std::size_t>(card.rank * 4 + card.suit)];
    }
    return counts;
}

} // namespace

std::vector<std::string> WinningDeals::LoadList(const std::filesystem::path& file, int suitCount) {
    const auto deck = SolitaireEngine::BuildDeck(suitCount);
    const auto deckFaces = Faces(deck);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw WinningDealsError("Winning-deal list not found: " + file.string());
    }
    std::vector<std::string> list;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        // A deal text applies to the starting cards in full, or the deal would mix two deals.
        const auto where = [&] { return file.string() + ":" + std::to_string(lineNumber) + ": "; };
        auto probe = deck;
        try {
            SolitaireEngine::DealText::Apply(probe, line);
        } catch (const SolitaireEngine::TextFormatError& e) {
            throw WinningDealsError(where() + e.what());
        }
        // The counts ignore order, so any shuffle passes, while a text that doubles one card and
        // drops another fails.
        if (Faces(probe) != deckFaces) {
            throw WinningDealsError(where() + "not a deck of " + std::to_string(suitCount) + " suits");
        }
        list.push_back(line);
    }
    return list;
}

WinningDeals WinningDeals::Load(const std::filesystem::path& folder) {
    WinningDeals deals;
    for (int suits : {1, 2, 4}) {
        deals.Set(suits, LoadList(folder / FileName(suits), suits));
    }
    return deals;
}

std::string WinningDeals::FileName(int suitCount) {
    // Called only for its exception: an unsupported count must not yield a file name.
    Slot(suitCount);
    return "WinningDeals" + std::to_string(suitCount) + "Suit.txt";
}

void WinningDeals::Set(int suitCount, std::vector<std::string> list) {
    lists[Slot(suitCount)] = std::move(list);
}

const std::vector<std::string>& WinningDeals::For(int suitCount) const {
    return lists[Slot(suitCount)];
}

std::size_t WinningDeals::Slot(int suitCount) {
    switch (suitCount) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    default:
        throw std::invalid_argument("No winning deals for " + std::to_string(suitCount) + " suits");
    }
}
