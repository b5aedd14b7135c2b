/*
 * Keeps the player's steps in order and writes them as text, either as a plain solution line or as
 * a compact line with two letters to a move. Both deal lines pass through Renamed first, which
 * swaps this device's card ids for the fresh deck's. The compact writer and ReadCompact share
 * Ranks, the target numbering and ALPHABET; a line reads back correctly only if both sides see the
 * same ranks on the same ids. The reader checks form alone and does not ask whether a move is
 * allowed.
 */
#include "scoring/PlayRecord.h"

#include "engine/Data.h"
#include "engine/DeckBuilder.h"
#include "engine/text/CalendarParser.h"

#include <algorithm>
#include <array>
#include <unordered_map>

using SolitaireEngine::Data;
using SolitaireEngine::Model::State;

namespace {
// The compact form: a move is two characters of a 64-letter alphabet holding from * TARGETS + target,
// an automatic completion's move the same after '.', a stock row "..", an undo "~". A target is an
// empty column's pivot (0-9), a foundation's pivot (10-17) or the k-th card, by id, of the ranks one
// above the moved card's (18-25; a deck holds eight cards of each rank).
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int BASE = 64;
constexpr int COLUMN_TARGETS = static_cast<int>(Data::COMMUNITY_PIVOTS.size());
constexpr int FOUNDATION_TARGETS = static_cast<int>(Data::THRON_PIVOTS.size());
constexpr int CARD_TARGETS = 8;
constexpr int TARGETS = COLUMN_TARGETS + FOUNDATION_TARGETS + CARD_TARGETS;
constexpr char AUTO_MARK = '.';
constexpr char UNDO_MARK = '~';
// Card ids run from 1 to DECK_SIZE.
constexpr int MAX_CARD_ID = Data::DECK_SIZE;
// Keeps the largest value, MAX_CARD_ID * TARGETS + TARGETS - 1, within two base-64 letters (0 to
// 4095). With 26 targets, card ids up to 156 would fit.
static_assert((MAX_CARD_ID + 1) * TARGETS <= BASE * BASE);

// Inverse of indexing ALPHABET: 'A' gives 0, 'a' 26, '0' 52 and '_' 63. A character outside it
// gives -1, which ReadCompact refuses.
int Letter(char c) {
    for (int i = 0; i < BASE; ++i) {
        if (ALPHABET[i] == c) {
            return i;
        }
    }
    return -1;
}

// The cards of each rank, by id, and each card's rank.
struct Ranks {
    explicit Ranks(const std::vector<SolitaireEngine::Model::Card>& dealt) {
        for (const auto& card : dealt) {
            rankOf[card.id] = card.rank;
            if (card.rank >= 0 && card.rank < static_cast<int>(byRank.size())) {
                byRank[static_cast<size_t>(card.rank)].push_back(card.id);
            }
        }
        for (auto& ids : byRank) {
            // Sorted, so that the k-th card of a rank is the same one however the deal was
            // ordered; target codes count on it.
            std::sort(ids.begin(), ids.end());
        }
    }
    // Null when the id is unknown or its rank has no next one in byRank, so that no index runs
    // past the array's end.
    const std::vector<int>* Above(int id) const {
        const auto found = rankOf.find(id);
        if (found == rankOf.end() || found->second + 1 >= static_cast<int>(byRank.size())) {
            return nullptr;
        }
        return &byRank[static_cast<size_t>(found->second + 1)];
    }
    std::unordered_map<int, int> rankOf;
    std::array<std::vector<int>, 15> byRank;
};

// Pivots are tried before cards, so their ids must differ from card ids. With 10 columns and 8
// foundations, the fourth column's pivot gives 3 and the second card of the rank above gives 10 +
// 8 + 1 = 19.
std::optional<int> TargetCode(const Ranks& ranks, int from, int to) {
    for (int i = 0; i < COLUMN_TARGETS; ++i) {
        if (Data::COMMUNITY_PIVOTS[static_cast<size_t>(i)] == to) {
            return i;
        }
    }
    for (int i = 0; i < FOUNDATION_TARGETS; ++i) {
        if (Data::THRON_PIVOTS[static_cast<size_t>(i)] == to) {
            return COLUMN_TARGETS + i;
        }
    }
    const auto* above = ranks.Above(from);
    if (above == nullptr) {
        return std::nullopt;
    }
    const auto at = std::find(above->begin(), above->end(), to);
    if (at == above->end() || at - above->begin() >= CARD_TARGETS) {
        return std::nullopt;
    }
    return COLUMN_TARGETS + FOUNDATION_TARGETS + static_cast<int>(at - above->begin());
}

// Inverse of TargetCode for the same `from`. The code is a remainder by TARGETS, so both pivot
// lookups stay in range; only a card target can miss.
std::optional<int> TargetId(const Ranks& ranks, int from, int code) {
    if (code < COLUMN_TARGETS) {
        return Data::COMMUNITY_PIVOTS[static_cast<size_t>(code)];
    }
    if (code < COLUMN_TARGETS + FOUNDATION_TARGETS) {
        return Data::THRON_PIVOTS[static_cast<size_t>(code - COLUMN_TARGETS)];
    }
    const auto* above = ranks.Above(from);
    const auto k = static_cast<size_t>(code - COLUMN_TARGETS - FOUNDATION_TARGETS);
    if (above == nullptr || k >= above->size()) {
        return std::nullopt;
    }
    return (*above)[k];
}
} // namespace

void PlayRecord::Move(int idFrom, int idTo) {
    steps.emplace_back(State::Move, idFrom, idTo);
}

void PlayRecord::StockRow() {
    steps.emplace_back(State::ShiftDeckOnece);
}

void PlayRecord::Undo(int runsNotYetGone) {
    // Runs rebuilt by an earlier undo were not counted as gone again: only a move or a row removes them.
    const bool afterPlay = !steps.empty() && steps.back().action != State::Undo;
    // One undo for each run, then one for the play itself: after a move, runsNotYetGone 1 adds two
    // undos.
    for (int i = 0; afterPlay && i < runsNotYetGone; ++i) {
        steps.emplace_back(State::Undo);
    }
    steps.emplace_back(State::Undo);
}

void PlayRecord::AutoMove(int idFrom, int idTo) {
    steps.emplace_back(State::AutoMove, idFrom, idTo);
}

std::string PlayRecord::Line() const {
    return SolitaireEngine::ConvertSolutionToString(steps);
}

std::vector<PlayRecord::ContractCommand> PlayRecord::Renamed(const std::vector<Card>& startingCards,
                                                             int suitCount) const {
    const auto fresh = SolitaireEngine::BuildDeck(suitCount);
    std::unordered_map<int, int> named;
    for (std::size_t place = 0; place < startingCards.size() && place < fresh.size(); ++place) {
        named[startingCards[place].id] = fresh[place].id;
    }
    const auto rename = [&named](int id) {
        const auto found = named.find(id);
        // Ids no starting card carries pass unchanged, which is how pivots survive the renaming.
        return found == named.end() ? id : found->second;
    };
    std::vector<ContractCommand> renamed = steps;
    for (auto& step : renamed) {
        step.idFrom = rename(step.idFrom);
        step.idTo = rename(step.idTo);
    }
    return renamed;
}

std::string PlayRecord::DealLine(const std::vector<Card>& startingCards, int suitCount) const {
    return SolitaireEngine::ConvertSolutionToString(Renamed(startingCards, suitCount));
}

std::string PlayRecord::CompactDealLine(const std::vector<Card>& startingCards, int suitCount) const {
    const auto renamed = Renamed(startingCards, suitCount);
    // The fresh deck's ids with the ranks dealt at their places: what the server deals from the day's text.
    auto dealt = SolitaireEngine::BuildDeck(suitCount);
    for (std::size_t place = 0; place < dealt.size() && place < startingCards.size(); ++place) {
        dealt[place].rank = startingCards[place].rank;
    }
    const Ranks ranks(dealt);
    std::string line(1, COMPACT_MARK);
    for (const auto& step : renamed) {
        switch (step.action) {
        case State::ShiftDeckOnece:
            line += {AUTO_MARK, AUTO_MARK};
            continue;
        case State::Undo:
            line += UNDO_MARK;
            continue;
        case State::AutoMove:
            line += AUTO_MARK;
            [[fallthrough]];
        case State::Move: {
            const auto code = TargetCode(ranks, step.idFrom, step.idTo);
            if (!code || step.idFrom < 0 || step.idFrom > MAX_CARD_ID) {
                // One misfit step gives up the whole compact line, as the two forms cannot be
                // mixed in one text.
                return SolitaireEngine::ConvertSolutionToString(renamed);
            }
            // Card 5 onto target 12, with 26 targets, is 5 * 26 + 12 = 142, written as letters 2
            // and 14: "CO". ReadCompact gets 142 back, then 5 by division and 12 by remainder.
            const int value = step.idFrom * TARGETS + *code;
            line += ALPHABET[value / BASE];
            line += ALPHABET[value % BASE];
            continue;
        }
        default:
            return SolitaireEngine::ConvertSolutionToString(renamed);
        }
    }
    return line;
}

std::optional<std::vector<PlayRecord::ContractCommand>> PlayRecord::ReadCompact(const std::string& line,
                                                                                const std::vector<Card>& dealt) {
    if (line.empty() || line.front() != COMPACT_MARK) {
        return std::nullopt;
    }
    const Ranks ranks(dealt);
    std::vector<ContractCommand> out;
    for (std::size_t i = 1; i < line.size();) {
        if (line[i] == UNDO_MARK) {
            out.emplace_back(State::Undo);
            ++i;
            continue;
        }
        State kind = State::Move;
        if (line[i] == AUTO_MARK) {
            // Neither mark is in ALPHABET, so one character of lookahead decides: a second '.'
            // makes a stock row, anything else belongs to an automatic move.
            if (i + 1 < line.size() && line[i + 1] == AUTO_MARK) {
                out.emplace_back(State::ShiftDeckOnece);
                i += 2;
                continue;
            }
            kind = State::AutoMove;
            ++i;
        }
        if (i + 1 >= line.size()) {
            return std::nullopt;
        }
        const int high = Letter(line[i]);
        const int low = Letter(line[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        const int value = high * BASE + low;
        const int from = value / TARGETS;
        const auto to = TargetId(ranks, from, value % TARGETS);
        // Two letters can spell 4095, which is card 157 with 26 targets, so ids beyond the deck
        // must be refused here.
        if (from > MAX_CARD_ID || !to) {
            return std::nullopt;
        }
        out.emplace_back(kind, from, *to);
        i += 2;
    }
    return out;
}
