#pragma once

// Small hand-made tables for the search tests. Cards are written as "K♠"-like pairs of rank and suit;
// ids are handed out in order so every card is unique.

#include "engine/solver/SolverTypes.h"

#include <initializer_list>
#include <utility>
#include <vector>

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
    TableBuilder& Cards(int column, const std::vector<std::pair<int, int>>& cards) {
        for (auto [rank, suit] : cards) {
            input.columns[column].push_back(SolverCard{nextId++, rank, suit, true});
        }
        return *this;
    }
    TableBuilder& StockCards(const std::vector<std::pair<int, int>>& cards) {
        std::vector<SolverCard> row;
        for (auto [rank, suit] : cards) {
            row.push_back(SolverCard{nextId++, rank, suit, false});
        }
        input.stockRows.push_back(row);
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
        return StockCards(std::vector<std::pair<int, int>>(cards));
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

// What a player sees is easy, late in a one-suit game: three runs home, three empty columns, three stock
// rows left, every card face up and the Ace free to go onto the King-to-Two column. No row can be dealt
// before every empty column is filled, and with the free ones told apart the ways to do so are too many.
inline SolverInput ThreeEmptyColumnsOneSuit() {
    const auto spades = [](std::initializer_list<int> ranks) {
        std::vector<std::pair<int, int>> cards;
        for (int rank : ranks) {
            cards.emplace_back(rank, SPADES);
        }
        return cards;
    };
    TableBuilder table;
    table.Removed(3).Run(0, 13, 2, SPADES);
    const std::initializer_list<int> columns[] = {{11, 9, 4, 1}, {12, 6},          {10, 8, 2},
                                                  {10, 9},       {11, 9, 6, 5, 3}, {13, 12, 9, 8, 7, 7, 1}};
    for (int c = 0; c < 6; ++c) {
        table.Cards(c + 1, spades(columns[c]));
    }
    const std::initializer_list<int> rows[] = {{7, 7, 8, 1, 8, 1, 13, 3, 13, 4},
                                               {2, 5, 4, 6, 11, 4, 3, 12, 2, 2},
                                               {11, 1, 12, 10, 3, 5, 5, 10, 13, 6}};
    for (const auto& row : rows) {
        table.StockCards(spades(row));
    }
    return table.Build();
}

} // namespace SolverFixtures
