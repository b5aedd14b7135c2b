#pragma once

// Plain records the search reads and writes. They carry no engine types, so the search can be driven
// from any table model: the engine's Data, a hand-made test position or a benchmark deal.

#include <cstdint>
#include <string>
#include <vector>

namespace SolitaireEngine::Solving {

constexpr int COLUMN_COUNT = 10;
constexpr int RUN_COUNT = 8;
constexpr int RUN_LENGTH = 13;
constexpr int CARD_TOTAL = RUN_COUNT * RUN_LENGTH;
// Pivot of tableau column i is COLUMN_PIVOT_BASE - i (-109 .. -118).
constexpr int COLUMN_PIVOT_BASE = -109;

constexpr int ColumnPivot(int column) {
    return COLUMN_PIVOT_BASE - column;
}

struct SolverCard {
    int id = -1;
    int rank = 0; // 1 (Ace) .. 13 (King)
    int suit = 0; // 0 .. 3
    bool faceUp = false;
};

// A table as the search sees it. The search has full information: it reads the face-down cards and the
// order of the stock as well as what a player sees.
struct SolverInput {
    // Bottom to top.
    std::vector<SolverCard> columns[COLUMN_COUNT];
    // Rows still to deal, in deal order; card k of a row goes onto column k.
    std::vector<std::vector<SolverCard>> stockRows;
    int removedRuns = 0;
};

enum class StepKind { Move, DealRow };

// Move: idFrom is the lifted card, idTo the target card or the pivot of an empty column.
struct SolverStep {
    StepKind kind = StepKind::Move;
    int idFrom = -1;
    int idTo = -1;

    bool operator==(const SolverStep&) const = default;
};

enum class SearchSchedule {
    Standard,
    // The passes the committed winning-deal lists were made with, kept so the generator makes the same
    // lists again.
    DealLists,
};

struct SolverSettings {
    int64_t maxNodes = 20'000'000;
    int64_t budgetMs = 10'000;
    int64_t memoryMb = 256;
    SearchSchedule schedule = SearchSchedule::Standard;
};

enum class SolverOutcome {
    Solved,
    Unsolved, // every reachable position was searched
    GaveUp,   // a bound or the cancel flag stopped the search
    Invalid,  // the input is not a legal table
};

struct SolverStats {
    int64_t nodes = 0;
    int64_t milliseconds = 0;
    int64_t peakTableBytes = 0;
    int64_t peakTablePositions = 0;
    int passes = 0; // passes of the schedule begun, the last one included
};

struct SolverOutput {
    SolverOutcome outcome = SolverOutcome::GaveUp;
    std::vector<SolverStep> steps;
    SolverStats stats;
    std::string error; // set for Invalid
};

} // namespace SolitaireEngine::Solving
