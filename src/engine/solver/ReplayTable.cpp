/*
 * Replays steps on full card records and reports the first one that breaks a rule. CheckSolution
 * runs CheckInput, builds a table, feeds it the steps one by one and then asks for a win; Describe
 * goes the other way and names a search step by card ids. Apply finds cards through Locate and
 * hands the columns that gained cards to Settle, which takes off a finished run. Between calls the
 * last card of a non-empty column is face up, and Apply relies on that when it accepts a target
 * without testing its face.
 */
#include "engine/solver/ReplayTable.h"

#include <set>
#include <utility>

namespace SolitaireEngine::Solving {

namespace {

// Only the lower card's face is tested, so the face of a run's last card has to be known some
// other way.
bool InSuitOn(const SolverCard& upper, const SolverCard& lower) {
    return lower.faceUp && upper.suit == lower.suit && upper.rank + 1 == lower.rank;
}

} // namespace

ReplayTable::ReplayTable(SolverInput input) : table(std::move(input)) {
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        if (!table.columns[c].empty()) {
            // Settle takes a run only when its ace is face up, so the last card is turned first.
            table.columns[c].back().faceUp = true;
        }
        Settle(c);
    }
}

// Returns the first match, so ids must be unique, which CheckInput enforces. Cards in the stock or
// in removed runs are not found.
bool ReplayTable::Locate(int id, int& column, int& index) const {
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const auto& cards = table.columns[c];
        for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
            if (cards[k].id == id) {
                column = c;
                index = k;
                return true;
            }
        }
    }
    return false;
}

bool ReplayTable::Apply(const SolverStep& step, std::string& why) {
    if (step.kind == StepKind::DealRow) {
        if (table.stockRows.empty()) {
            why = "no stock row left to deal";
            return false;
        }
        for (const auto& column : table.columns) {
            if (column.empty()) {
                why = "a stock row is dealt while a column is empty";
                return false;
            }
        }
        // The table changes from here on, so the refusals above had to come first. Indexing row[c]
        // needs ten cards, which CheckInput demands of a stock row.
        auto row = std::move(table.stockRows.front());
        table.stockRows.erase(table.stockRows.begin());
        for (int c = 0; c < COLUMN_COUNT; ++c) {
            row[c].faceUp = true;
            table.columns[c].push_back(row[c]);
        }
        for (int c = 0; c < COLUMN_COUNT; ++c) {
            Settle(c);
        }
        return true;
    }
    int from = -1;
    int index = -1;
    if (!Locate(step.idFrom, from, index)) {
        why = "card " + std::to_string(step.idFrom) + " is not on the table";
        return false;
    }
    auto& source = table.columns[from];
    if (!source[index].faceUp) {
        why = "card " + std::to_string(step.idFrom) + " is face down";
        return false;
    }
    // The cards above the lifted one must go down by one in its suit: a 9 under the 8 and 7 of its
    // suit can be lifted, but with a 7 of another suit the step is refused.
    for (int k = index + 1; k < static_cast<int>(source.size()); ++k) {
        if (!InSuitOn(source[k], source[k - 1])) {
            why = "card " + std::to_string(step.idFrom) + " does not lift an in-suit run";
            return false;
        }
    }
    int to = -1;
    // Pivot -112 gives column 3, since -109 + 112 = 3. CheckInput accepts only positive card ids,
    // so a card is not mistaken for a pivot.
    if (step.idTo <= COLUMN_PIVOT_BASE && step.idTo > COLUMN_PIVOT_BASE - COLUMN_COUNT) {
        to = COLUMN_PIVOT_BASE - step.idTo;
        if (!table.columns[to].empty()) {
            why = "pivot " + std::to_string(step.idTo) + " is not an empty column";
            return false;
        }
    } else {
        int toIndex = -1;
        if (!Locate(step.idTo, to, toIndex) || toIndex + 1 != static_cast<int>(table.columns[to].size())) {
            why = "target " + std::to_string(step.idTo) + " is not the top card of a column";
            return false;
        }
        // Suit is not compared, so a run may land on another suit. An empty column skips this test
        // and takes a run of any rank.
        if (table.columns[to].back().rank != source[index].rank + 1) {
            why = "target " + std::to_string(step.idTo) + " is not one rank higher";
            return false;
        }
    }
    if (to == from) {
        why = "card " + std::to_string(step.idFrom) + " moves onto its own column";
        return false;
    }
    auto& target = table.columns[to];
    // insert must not be given a range from the vector it grows; the same-column test above keeps
    // source and target apart.
    target.insert(target.end(), source.begin() + index, source.end());
    source.erase(source.begin() + index, source.end());
    if (!source.empty()) {
        source.back().faceUp = true;
    }
    // Only this column gained cards, so the source is not settled.
    Settle(to);
    return true;
}

void ReplayTable::Settle(int column) {
    auto& cards = table.columns[column];
    const int n = static_cast<int>(cards.size());
    if (n < RUN_LENGTH || cards.back().rank != 1 || !cards.back().faceUp) {
        return;
    }
    // Twelve links of one rank each below an ace lead to rank 13, so the king needs no rank test
    // of its own. With n = 15, k runs from 3 to 14, the king is cards[2], and the two cards under
    // it stay.
    for (int k = n - RUN_LENGTH + 1; k < n; ++k) {
        if (!InSuitOn(cards[k], cards[k - 1])) {
            return;
        }
    }
    if (!cards[n - RUN_LENGTH].faceUp) {
        return;
    }
    cards.resize(n - RUN_LENGTH);
    ++table.removedRuns;
    if (!cards.empty()) {
        cards.back().faceUp = true;
    }
}

SolverStep ReplayTable::Describe(Step step) const {
    if (step.IsDeal()) {
        return {StepKind::DealRow, -1, -1};
    }
    const auto& source = table.columns[step.from];
    const auto& target = table.columns[step.to];
    SolverStep out;
    // The count is taken from the top: with 9 cards and a count of 3 the lifted card is at index
    // 6. Ask before Apply plays the step, since those cards have moved afterwards.
    out.idFrom = source[source.size() - step.count].id;
    out.idTo = target.empty() ? ColumnPivot(step.to) : target.back().id;
    return out;
}

std::string CheckSolution(const SolverInput& input, const std::vector<SolverStep>& steps) {
    // The table indexes stock rows by column and looks cards up by id, so a malformed input has to
    // be turned away before one is built.
    if (auto problem = CheckInput(input); !problem.empty()) {
        return problem;
    }
    ReplayTable table(input);
    for (size_t i = 0; i < steps.size(); ++i) {
        std::string why;
        if (!table.Apply(steps[i], why)) {
            return "step " + std::to_string(i + 1) + ": " + why;
        }
    }
    // An empty list of steps passes when the input already has all eight runs removed.
    if (!table.IsWon()) {
        return "the line ends with " + std::to_string(table.Table().removedRuns) + " runs removed";
    }
    return {};
}

std::string CheckInput(const SolverInput& input) {
    if (input.removedRuns < 0 || input.removedRuns > RUN_COUNT) {
        return "removed runs must be 0 to 8";
    }
    if (input.stockRows.size() > 5) {
        return "at most five stock rows";
    }
    std::set<int> ids;
    size_t count = 0;
    auto checkCard = [&](const SolverCard& card) -> std::string {
        if (card.rank < 1 || card.rank > 13 || card.suit < 0 || card.suit > 3) {
            return "card " + std::to_string(card.id) + " has no valid rank and suit";
        }
        // One set serves the columns and the stock rows, so an id repeated between them is caught
        // too.
        if (card.id <= 0 || !ids.insert(card.id).second) {
            return "card id " + std::to_string(card.id) + " is not a unique positive id";
        }
        ++count;
        return {};
    };
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        bool seenFaceUp = false;
        for (const auto& card : input.columns[c]) {
            if (auto problem = checkCard(card); !problem.empty()) {
                return problem;
            }
            // Cards come bottom to top, so after the first face-up card the rest of the column
            // must be face up.
            if (seenFaceUp && !card.faceUp) {
                return "column " + std::to_string(c) + " has a face-down card above a face-up one";
            }
            seenFaceUp = seenFaceUp || card.faceUp;
        }
    }
    for (const auto& row : input.stockRows) {
        if (row.size() != COLUMN_COUNT) {
            return "a stock row must hold ten cards";
        }
        for (const auto& card : row) {
            if (auto problem = checkCard(card); !problem.empty()) {
                return problem;
            }
        }
    }
    // Two removed runs stand for 26 cards and leave room for 78 on the table and in the stock.
    // Fewer cards are accepted.
    if (count + size_t(input.removedRuns) * RUN_LENGTH > CARD_TOTAL) {
        return "more than 104 cards";
    }
    return {};
}

} // namespace SolitaireEngine::Solving
