#pragma once

// The search, stage by stage between stock rows. From the start of a stage it explores, best first,
// the positions reachable without dealing; it keeps the best few from which a row may be dealt, deals,
// and goes on from the best of them, falling back to the next one when a later stage dead-ends.
// Passes grow wider; the last one tries every legal move and every position, so when it ends without
// hitting a bound the table has no solution.
//
// This is a full-information search: it reads the face-down cards and the stock order.

#include "engine/solver/Position.h"
#include "engine/solver/PositionSet.h"
#include "engine/solver/SolverTypes.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace SolitaireEngine::Solving {

// Weights of the evaluation. Different sets lead the search down different lines; a deal one set
// misses is often won by another, so the passes take turns with them.
struct Weights {
    int hidden = 100;
    int suit = 20;
    int sequence = 4;
    int brk = 6;
    int empty = 40;
    int removed = 300; // more than the in-suit pairs a removed run takes away
};

// Which moves a pass tries. Only the exhaustive pass tries every legal one; the others skip moves that
// rarely help (see Generate).
struct MoveRules {
    bool allMoves = false;
    // A whole run is not moved from one card of another suit to another off-suit card of that rank.
    bool skipOffSuitShuffles = true;
    // Part of a run is not moved from its card onto another card just like it (same rank and suit): the
    // two places are equal, and the other order of play reaches what the move would.
    bool skipEqualPlaces = true;
    // Empty columns are one place: a move goes into the first of them only, and while two or more are
    // empty no whole column moves into one. The hash then takes tables that differ only in the order of
    // their free columns as one (see Position::Hash).
    bool interchangeableEmpties = false;
    // Part of a run may go into the first empty column: the only way to fill the empty columns when the
    // cards lie in fewer runs than there are columns.
    bool splitIntoEmpty = false;
};

struct PassPlan {
    int beam = 0;           // positions to deal from per stage; 0 = all of them
    int64_t stageLimit = 0; // positions expanded per stage; 0 = no limit but memory
    int64_t finalLimit = 0; // the same for the stage after the last row
    int lookCandidates = 0; // candidates ranked by a short look past the deal
    int64_t lookLimit = 0;  // positions expanded by that look
    Weights weights;
    MoveRules moves;
    // Up to this much is added to each score from a fixed hash of the position and the seed, so passes
    // alike but for the seed go down other lines, the same on every machine.
    int noise = 0;
    uint64_t noiseSeed = 0;
    // A stage these moves search to the end without a win is searched again with both skips off. Such
    // stages are small, so the wider moves cost little there and often turn the cards the line needs.
    bool widenSmallStages = false;
    // A stage none of whose tables can be dealt from (each has an empty column) is searched again for
    // tables that fill the empty columns: runs may be split into them, and they count against a table.
    bool fillEmptyColumns = false;
};

// The passes of a schedule, in the order they are tried.
struct Schedule {
    const PassPlan* passes;
    size_t count;
};
Schedule PassesOf(SearchSchedule schedule);

class StageSearch {
public:
    StageSearch(const Position& root, const Stock& stock, const SolverSettings& settings,
                const std::atomic<bool>* cancel);

    // Fills path with column steps from the root to a win when the outcome is Solved.
    SolverOutcome Run(std::vector<Step>& path);
    const SolverStats& Stats() const { return stats; }

private:
    struct Node {
        int32_t parent = -1;
        int32_t positionIndex = -1; // into Frame::positions once expanded
        int32_t score = 0;
        Step step;
        bool pruneLast = false; // step may be used to skip moving the same run again
    };
    struct Frame {
        std::vector<Node> nodes;
        std::vector<Position> positions;
        std::vector<std::pair<int32_t, int32_t>> heap; // (score, node)
        PositionSet seen;
        size_t Bytes() const;
        // Bytes of the larger buffers that expanding one node (at most `children` new nodes) could make
        // the tables take; the old buffers still count while they are copied.
        size_t GrowthBytes(size_t children) const;
    };

    bool SolveFrom(const Position& root, size_t depth, std::vector<Step>& path);
    // Deals from the best candidates and explores a little after each, to rank them by what the next
    // stage offers rather than by how they look now. True when that exploration already won.
    bool LookAhead(std::vector<std::pair<int32_t, int32_t>>& candidates, Frame& frame, size_t depth,
                   std::vector<Step>& path);
    struct Explored {
        int won = -1;           // the winning node, or -1
        bool exhausted = false; // every position reachable was expanded, within every bound
    };
    Explored Explore(const Position& root, Frame& frame, int64_t limit, const MoveRules& moves,
                     const Weights& weights);
    // Whether a row may be dealt from some table of the frame (one without an empty column).
    bool CanDealFromAny(const Frame& frame) const;
    Position Rebuild(const Frame& frame, int node) const;
    void PathTo(const Frame& frame, int node, std::vector<Step>& out) const;
    bool OutOfBudget();
    void NoteMemory();
    // Bytes of every table but the given frame's (all of them for null).
    int64_t TableBytesBesides(const Frame* frame) const;
    int64_t MemoryBound() const { return settings.memoryMb * 1024 * 1024; }

    Position root;
    const Stock& stock;
    SolverSettings settings;
    const std::atomic<bool>* cancel;
    std::chrono::steady_clock::time_point started;
    PassPlan plan;
    std::vector<Frame> frames;
    PositionSet failedRoots;
    // Candidate lists of the stages still open below the current one.
    int64_t candidateBytes = 0;
    SolverStats stats;
    bool stopped = false;   // a budget or the cancel flag ended the search
    bool truncated = false; // this pass left something unexplored
};

constexpr int MAX_MOVES = COLUMN_COUNT * (RUN_LENGTH - 1) * (COLUMN_COUNT - 1);

// Legal moves of a position in column terms, written to out (room for MAX_MOVES); returns the count.
// A move that lifts again the run the last move put down is skipped: one move would have done.
// Unless rules.allMoves, also skipped: splitting a run onto a card of another suit, a part of a run
// (unless rules.splitIntoEmpty) or a whole column into an empty column, every empty column but the first,
// and what the other rules name.
int Generate(const Position& p, const Step* last, const MoveRules& rules, Step* out);

// Higher is better: turned cards count most, then cards in suit order, empty columns, removed runs.
int Evaluate(const Position& p, const Weights& w);
// One column's share of Evaluate (removed runs are counted apart).
int ColumnScore(const Position& p, int column, int start, const Weights& w);

} // namespace SolitaireEngine::Solving
