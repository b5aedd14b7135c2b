#pragma once

// Small hand-made tables for the search tests. Cards are written as "K♠"-like pairs of rank and suit;
// ids are handed out in order so every card is unique.

#include "engine/solver/SolverTypes.h"

#include <initializer_list>
#include <utility>

namespace SolverFixtures {

using SolitaireEngine::Solving::SolverCard;
using SolitaireEngine::Solving::SolverInput;
using SolitaireEngine::Solving::SolverSettings;

// Node budgets keep the searches deterministic on any machine; the time budget only backs them up.
inline SolverSettings NodeBudget(int64_t nodes) {
    SolverSettings settings;
    settings.maxNodes = nodes;
    settings.budgetMs = 600'000;
    return settings;
}

constexpr int SPADES = 3;
constexpr int HEARTS = 1;

class TableBuilder {
public:
    // Appends face-up cards (rank, suit) bottom to top to a column.
    TableBuilder& Column(int column, std::initializer_list<std::pair<int, int>> cards, int faceDown = 0) {
        int k = 0;
        for (auto [rank, suit] : cards) {
            input.columns[column].push_back(SolverCard{nextId++, rank, suit, k++ >= faceDown});
        }
        return *this;
    }
    // A descending run of one suit from high down to low.
    TableBuilder& Run(int column, int high, int low, int suit) {
        for (int rank = high; rank >= low; --rank) {
            input.columns[column].push_back(SolverCard{nextId++, rank, suit, true});
        }
        return *this;
    }
    TableBuilder& StockRow(std::initializer_list<std::pair<int, int>> cards) {
        std::vector<SolverCard> row;
        for (auto [rank, suit] : cards) {
            row.push_back(SolverCard{nextId++, rank, suit, false});
        }
        input.stockRows.push_back(row);
        return *this;
    }
    TableBuilder& Removed(int runs) {
        input.removedRuns = runs;
        return *this;
    }
    SolverInput Build() const { return input; }

private:
    SolverInput input;
    int nextId = 1;
};

// Seven runs gone; K..2 of spades in column 0 and the Ace alone in column 1.
inline SolverInput OneMoveFromWin() {
    return TableBuilder().Removed(7).Run(0, 13, 2, SPADES).Column(1, {{1, SPADES}}).Build();
}

// Six runs gone, one stock row left. Building spades first empties columns that nothing can fill, so
// the row has to be dealt early; after it hearts and then spades come together.
inline SolverInput NeedsStockRow() {
    return TableBuilder()
        .Removed(6)
        .Run(0, 13, 8, SPADES)
        .Run(1, 13, 12, HEARTS)
        .Column(2, {{7, SPADES}})
        .Column(3, {{6, SPADES}})
        .Column(4, {{5, SPADES}})
        .Column(5, {{4, SPADES}})
        .Column(6, {{3, SPADES}})
        .Column(7, {{2, SPADES}})
        .Column(8, {{1, SPADES}})
        .Column(9, {{11, HEARTS}})
        .StockRow({{10, HEARTS},
                   {9, HEARTS},
                   {8, HEARTS},
                   {7, HEARTS},
                   {6, HEARTS},
                   {5, HEARTS},
                   {4, HEARTS},
                   {3, HEARTS},
                   {2, HEARTS},
                   {1, HEARTS}})
        .Build();
}

// Seven runs gone but the last one lacks its Two: no line can ever complete it.
inline SolverInput MissingTwo() {
    return TableBuilder().Removed(7).Run(0, 13, 3, SPADES).Column(1, {{1, SPADES}}).Build();
}

} // namespace SolverFixtures
