#pragma once

// The compact table the search works on: one byte a card, columns packed one after another.
// A card byte is suit << 4 | rank, so "b lies in suit order on a" is simply a == b + 1.

#include "engine/solver/SolverTypes.h"

#include <array>
#include <cstdint>

namespace SolitaireEngine::Solving {

using CardCode = uint8_t;

constexpr CardCode MakeCode(int rank, int suit) {
    return static_cast<CardCode>(suit << 4 | rank);
}
constexpr int CodeRank(CardCode c) {
    return c & 15;
}
constexpr int CodeSuit(CardCode c) {
    return c >> 4;
}

// One step in column terms. from == DEAL_FROM means "deal the next stock row".
struct Step {
    static constexpr uint8_t DEAL_FROM = 0xFF;
    uint8_t from = DEAL_FROM;
    uint8_t to = 0;
    uint8_t count = 0;

    bool IsDeal() const { return from == DEAL_FROM; }
};

// The stock never changes during a search, so positions only remember how many rows are dealt.
struct Stock {
    int rows = 0;
    std::array<std::array<CardCode, COLUMN_COUNT>, 5> cards{};
};

struct Position {
    std::array<CardCode, CARD_TOTAL> cards{};
    std::array<uint8_t, COLUMN_COUNT> length{};
    std::array<uint8_t, COLUMN_COUNT> hidden{}; // face-down cards at the bottom of each column
    uint8_t dealtRows = 0;
    uint8_t removedRuns = 0;
    uint8_t total = 0;

    bool IsWon() const { return removedRuns == RUN_COUNT; }
    bool HasEmptyColumn() const;
    int EmptyColumnCount() const;
    // Empty, or one face-up run from bottom to top: while some column is empty, such a column moves
    // whole to any other place.
    bool IsFree(int column, int start) const;
    int Start(int column) const;
    // Length of the in-suit descending run on top of the column (0 for an empty column).
    int RunLength(int column, int start) const;

    // Both keep the position's invariants: the top card of a column is face up and no complete
    // King-to-Ace run of one suit lies on top of a column.
    void ApplyMove(Step step);
    void DealRow(const Stock& stock);

    // Equal positions hash equal. Once the stock is empty the column order no longer matters, so
    // the hash ignores it. With interchangeable empties, and two or more empty columns, it ignores the
    // order of the free columns too: any order of them is a few whole-column moves from any other, which
    // keep an empty column each time, so the tables win or lose alike.
    uint64_t Hash(const Stock& stock, bool interchangeableEmpties = false) const;
    // The parts of Hash, so a search can rehash only the columns a move changed.
    uint64_t ColumnHash(int column, int start) const;
    static uint64_t CombineColumn(uint64_t columnHash, int column, bool ordered);
    // Whether Hash ignores the order of the free columns.
    static bool MergesFreeColumns(bool interchangeableEmpties, bool ordered, int emptyColumns) {
        return interchangeableEmpties && ordered && emptyColumns >= 2;
    }
    uint64_t HeaderHash() const;

    // Removes a complete run from the top of the column and turns the card it uncovers.
    void Settle(int column);
};

// Builds the compact form. The input must already be checked (see SolverInput checks).
Position MakePosition(const SolverInput& input, Stock& stock);

} // namespace SolitaireEngine::Solving
