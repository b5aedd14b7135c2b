#include "engine/solver/StageSearch.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace SolitaireEngine::Solving {

namespace {

constexpr Weights SUITED{100, 20, 4, 6, 40, 300};
constexpr Weights LOOSE{100, 10, 4, 6, 40, 300};
constexpr Weights STRICT{100, 20, 0, 6, 40, 300};

// Moves as the winning-deal lists were made: neither of the later skips.
constexpr MoveRules LIST_MOVES{false, false, false};
constexpr MoveRules ALL_MOVES{true, false, false, true};
// The lists' exhaustive pass told empty columns apart.
constexpr MoveRules ALL_LIST_MOVES{true, false, false, false};
// What a small stage is searched again with.
constexpr MoveRules WIDER_MOVES{false, false, false};
// What a stage is searched again with when none of its tables can be dealt from, and how it rates them:
// an empty column must be filled before the deal, so it counts against a table.
constexpr MoveRules FILLING_MOVES{false, true, true, true, true};
constexpr Weights FILLING{100, 20, 4, 6, -40, 300};

constexpr PassPlan Plan(int beam, int64_t stageLimit, int64_t finalLimit, int lookCandidates,
                        int64_t lookLimit, Weights w, MoveRules moves = {}, int noise = 0,
                        uint64_t noiseSeed = 0) {
    return {beam, stageLimit, finalLimit, lookCandidates, lookLimit, w, moves, noise, noiseSeed, false,
            false};
}
// The same plan, searching small stages again with wider moves, and a stage with no table to deal from
// again for tables that fill its empty columns.
constexpr PassPlan Widened(PassPlan plan) {
    plan.widenSmallStages = true;
    plan.fillEmptyColumns = true;
    return plan;
}
constexpr PassPlan Cheap(Weights w, MoveRules moves = {}) {
    return Plan(2, 2'000, 20'000, 8, 100, w, moves);
}
constexpr PassPlan Medium(Weights w, MoveRules moves = {}) {
    return Plan(4, 10'000, 100'000, 32, 200, w, moves);
}
constexpr PassPlan Wide(Weights w, MoveRules moves = {}) {
    return Plan(8, 40'000, 400'000, 32, 400, w, moves);
}
constexpr PassPlan EXHAUSTIVE = Plan(0, 0, 0, 0, 0, SUITED, ALL_MOVES);
constexpr PassPlan LIST_EXHAUSTIVE = Plan(0, 0, 0, 0, 0, SUITED, ALL_LIST_MOVES);

// A long look past every deal picks the position to deal from; one line, no going back.
constexpr PassPlan Line(int noise, uint64_t seed) {
    return Widened(Plan(1, 10'000, 20'000, 128, 200, SUITED, {}, noise, seed));
}
// The same look with three positions per deal to fall back on.
constexpr PassPlan Deep(int noise, uint64_t seed) {
    return Widened(Plan(3, 5'000, 20'000, 128, 200, SUITED, {}, noise, seed));
}

// Cheap and narrow first, which wins most deals; then single lines with a long look, each seed another
// line, since many short tries cost less than going back over a wide tree; then the same with room to go
// back; then more lines; then wide; then every move and every position. All but the last search a stage
// again with wider moves when the narrow ones run out of positions in it, and again with runs split into
// empty columns when every table it reached has one.
constexpr PassPlan FIRST = Widened(Cheap(SUITED));
constexpr PassPlan BROAD = Widened(Wide(SUITED));
constexpr PassPlan STANDARD_PASSES[] = {
    FIRST,        Line(0, 0),   Line(20, 1),  Line(20, 2),  Line(20, 3),  Line(20, 4),
    Line(20, 5),  Line(20, 6),  Line(20, 7),  Deep(0, 0),   Deep(20, 1),  Deep(20, 2),
    Deep(20, 3),  Deep(20, 4),  Deep(20, 5),  Deep(20, 6),  Line(20, 8),  Line(20, 9),
    Line(20, 10), Line(20, 11), Line(20, 12), Line(20, 13), Line(20, 14), Line(20, 15),
    Line(20, 16), Line(20, 17), Line(20, 18), BROAD,        EXHAUSTIVE,
};

// The schedule the committed lists were made with. Changing it changes what the generator makes.
constexpr PassPlan LIST_PASSES[] = {
    Cheap(SUITED, LIST_MOVES),  Cheap(LOOSE, LIST_MOVES),
    Medium(SUITED, LIST_MOVES), Medium(LOOSE, LIST_MOVES),
    Medium(STRICT, LIST_MOVES), Wide(SUITED, LIST_MOVES),
    Wide(LOOSE, LIST_MOVES),    LIST_EXHAUSTIVE,
};

int Noise(uint64_t hash, uint64_t seed, int most) {
    return static_cast<int>(((hash ^ seed) * 0x9E3779B97F4A7C15ULL >> 40) % static_cast<uint64_t>(most + 1));
}

// What one face-up card lying on another adds to its column's score.
int PairScore(CardCode lower, CardCode upper, const Weights& w) {
    if (lower == upper + 1) {
        return w.suit;
    }
    return CodeRank(lower) == CodeRank(upper) + 1 ? w.sequence : -w.brk;
}

} // namespace

Schedule PassesOf(SearchSchedule schedule) {
    if (schedule == SearchSchedule::DealLists) {
        return {LIST_PASSES, std::size(LIST_PASSES)};
    }
    return {STANDARD_PASSES, std::size(STANDARD_PASSES)};
}

int ColumnScore(const Position& p, int column, int start, const Weights& w) {
    const int len = p.length[column];
    if (len == 0) {
        return w.empty;
    }
    int score = -w.hidden * p.hidden[column];
    for (int k = start + p.hidden[column] + 1; k < start + len; ++k) {
        score += PairScore(p.cards[k - 1], p.cards[k], w);
    }
    return score;
}

int Evaluate(const Position& p, const Weights& w) {
    int score = w.removed * p.removedRuns;
    int at = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        score += ColumnScore(p, c, at, w);
        at += p.length[c];
    }
    return score;
}

namespace {

// The scores of a move's two columns, from their scores before it (starts: the columns' starts before
// it). LandedColumnScore holds only when the move removes no run.
int MovedColumnScore(const Position& before, const int* starts, Step step, int fromScore, const Weights& w) {
    const int start = starts[step.from];
    const int left = before.length[step.from] - step.count;
    if (left == 0) {
        return w.empty;
    }
    if (left == before.hidden[step.from]) {
        // The card under the run turns face up and lies alone.
        return -w.hidden * (left - 1);
    }
    // The run lifted is in suit order: its inner pairs each gave w.suit.
    const int bottom = start + left;
    return fromScore - PairScore(before.cards[bottom - 1], before.cards[bottom], w) -
           (step.count - 1) * w.suit;
}

int LandedColumnScore(const Position& before, const int* starts, Step step, int toScore, const Weights& w) {
    const int lifted = starts[step.from] + before.length[step.from] - step.count;
    const int inner = (step.count - 1) * w.suit;
    if (before.length[step.to] == 0) {
        return inner;
    }
    const CardCode top = before.cards[starts[step.to] + before.length[step.to] - 1];
    return toScore + PairScore(top, before.cards[lifted], w) + inner;
}

} // namespace

int Generate(const Position& p, const Step* last, const MoveRules& rules, Step* out) {
    const bool allMoves = rules.allMoves;
    int starts[COLUMN_COUNT];
    CardCode tops[COLUMN_COUNT];
    // Columns by the rank of their top card, and the empty ones, as bit sets in column order.
    uint32_t byRank[RUN_LENGTH + 2] = {};
    uint32_t empties = 0;
    int firstEmpty = -1;
    int emptyCount = 0;
    int at = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        starts[c] = at;
        at += p.length[c];
        tops[c] = p.length[c] > 0 ? p.cards[at - 1] : 0;
        if (p.length[c] == 0) {
            empties |= 1u << c;
            ++emptyCount;
            if (firstEmpty < 0) {
                firstEmpty = c;
            }
        } else {
            byRank[CodeRank(tops[c])] |= 1u << c;
        }
    }
    int n = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const int len = p.length[c];
        if (len == 0) {
            continue;
        }
        const int run = p.RunLength(c, starts[c]);
        const int top = starts[c] + len - 1;
        // With twins skipped, part of a run has nowhere to go outside the exhaustive pass: onto another
        // suit it would split the run, onto its own suit it would go onto a twin.
        const bool splits = rules.splitIntoEmpty && firstEmpty >= 0;
        const int fewest = !allMoves && rules.skipEqualPlaces && !splits ? run : 1;
        for (int k = fewest; k <= run; ++k) {
            if (last != nullptr && last->to == c && last->count == k) {
                continue;
            }
            const CardCode lifted = p.cards[top - k + 1];
            const bool whole = k == run;
            const bool wholeColumn = k == len;
            // The face-up card the whole run leaves behind, when it is one rank higher (of another suit).
            const bool offSuitBelow = whole && !wholeColumn && top - k + 1 > starts[c] + p.hidden[c] &&
                                      CodeRank(p.cards[top - k]) == CodeRank(lifted) + 1;
            uint32_t targets = byRank[CodeRank(lifted) + 1];
            if (allMoves && rules.interchangeableEmpties) {
                // Into another empty column, or a whole column from one empty place to another, leads to
                // a table the hash takes as this one's or its sibling's. With a single empty column the
                // order of the free columns still counts, so a whole one may move.
                if (firstEmpty >= 0 && !(wholeColumn && emptyCount >= 2)) {
                    targets |= 1u << firstEmpty;
                }
            } else if (allMoves) {
                targets |= empties;
            } else if ((whole || splits) && !wholeColumn && firstEmpty >= 0) {
                targets |= 1u << firstEmpty;
            }
            targets &= ~(1u << c);
            for (; targets != 0; targets &= targets - 1) {
                const int d = std::countr_zero(targets);
                if (p.length[d] != 0 && !allMoves) {
                    if (tops[d] != lifted + 1) {
                        // Onto a card of another suit: only a whole run, and not from one such card to
                        // another of the same rank, which gains nothing.
                        if (!whole || (offSuitBelow && rules.skipOffSuitShuffles)) {
                            continue;
                        }
                    } else if (!whole && rules.skipEqualPlaces) {
                        // Part of a run would go from its card to that card's twin: all that changes is
                        // which of the two holds it.
                        continue;
                    }
                }
                out[n++] = Step{static_cast<uint8_t>(c), static_cast<uint8_t>(d), static_cast<uint8_t>(k)};
            }
        }
    }
    return n;
}

size_t StageSearch::Frame::Bytes() const {
    return nodes.capacity() * sizeof(Node) + positions.capacity() * sizeof(Position) +
           heap.capacity() * sizeof(heap[0]) + seen.Bytes();
}

namespace {
// What push_back allocates when `adds` more elements do not fit.
template <class T> size_t VectorGrowthBytes(const std::vector<T>& v, size_t adds) {
    if (v.size() + adds <= v.capacity()) {
        return 0;
    }
    return std::max(v.capacity() * 2, v.size() + adds) * sizeof(T);
}
} // namespace

size_t StageSearch::Frame::GrowthBytes(size_t children) const {
    return VectorGrowthBytes(nodes, children) + VectorGrowthBytes(positions, 1) +
           VectorGrowthBytes(heap, children) + seen.GrowthBytes(children);
}

StageSearch::StageSearch(const Position& start, const Stock& deck, const SolverSettings& limits,
                         const std::atomic<bool>* cancelFlag)
    : root(start), stock(deck), settings(limits), cancel(cancelFlag) {}

bool StageSearch::OutOfBudget() {
    if (stopped) {
        return true;
    }
    if (stats.nodes >= settings.maxNodes || (cancel != nullptr && cancel->load(std::memory_order_relaxed))) {
        stopped = true;
    } else if ((stats.nodes & 255) == 0) {
        const auto elapsed = std::chrono::steady_clock::now() - started;
        if (std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() >= settings.budgetMs) {
            stopped = true;
        }
    }
    return stopped;
}

int64_t StageSearch::TableBytesBesides(const Frame* skipped) const {
    int64_t bytes = static_cast<int64_t>(failedRoots.Bytes()) + candidateBytes;
    for (const auto& frame : frames) {
        if (&frame != skipped) {
            bytes += static_cast<int64_t>(frame.Bytes());
        }
    }
    return bytes;
}

void StageSearch::NoteMemory() {
    int64_t positions = 0;
    for (const auto& frame : frames) {
        positions += static_cast<int64_t>(frame.nodes.size());
    }
    stats.peakTableBytes = std::max(stats.peakTableBytes, TableBytesBesides(nullptr));
    stats.peakTablePositions = std::max(stats.peakTablePositions, positions);
}

SolverOutcome StageSearch::Run(std::vector<Step>& path) {
    started = std::chrono::steady_clock::now();
    // One frame per stage still to play, and one more as scratch for looking past the last deal.
    frames.resize(static_cast<size_t>(stock.rows - root.dealtRows) + 2);
    SolverOutcome outcome = SolverOutcome::GaveUp;
    const Schedule schedule = PassesOf(settings.schedule);
    for (size_t i = 0; i < schedule.count; ++i) {
        plan = schedule.passes[i];
        ++stats.passes;
        truncated = false;
        failedRoots.Clear();
        path.clear();
        if (SolveFrom(root, 0, path)) {
            outcome = SolverOutcome::Solved;
            break;
        }
        if (stopped) {
            break;
        }
        if (plan.moves.allMoves && !truncated) {
            outcome = SolverOutcome::Unsolved;
            break;
        }
    }
    NoteMemory();
    stats.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    frames.clear();
    return outcome;
}

Position StageSearch::Rebuild(const Frame& frame, int node) const {
    const Node& n = frame.nodes[node];
    if (n.positionIndex >= 0) {
        return frame.positions[n.positionIndex];
    }
    Position p = frame.positions[frame.nodes[n.parent].positionIndex];
    p.ApplyMove(n.step);
    return p;
}

void StageSearch::PathTo(const Frame& frame, int node, std::vector<Step>& out) const {
    const size_t first = out.size();
    for (int at = node; frame.nodes[at].parent >= 0; at = frame.nodes[at].parent) {
        out.push_back(frame.nodes[at].step);
    }
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

bool StageSearch::SolveFrom(const Position& start, size_t depth, std::vector<Step>& path) {
    if (start.IsWon()) {
        return true;
    }
    const uint64_t rootHash = start.Hash(stock, plan.moves.interchangeableEmpties);
    if (failedRoots.Contains(rootHash)) {
        return false;
    }
    Frame& frame = frames[depth];
    const bool lastStage = start.dealtRows >= stock.rows;
    const int64_t limit = lastStage ? plan.finalLimit : plan.stageLimit;
    Explored explored = Explore(start, frame, limit, plan.moves, plan.weights);
    // Not the last stage: there the wider moves cost more than they win.
    if (explored.won < 0 && explored.exhausted && plan.widenSmallStages && !lastStage) {
        explored = Explore(start, frame, limit, WIDER_MOVES, plan.weights);
    }
    if (explored.won < 0 && !stopped && !lastStage && plan.fillEmptyColumns && !CanDealFromAny(frame)) {
        explored = Explore(start, frame, limit, FILLING_MOVES, FILLING);
    }
    const int won = explored.won;
    if (won >= 0) {
        PathTo(frame, won, path);
        return true;
    }
    if (stopped || lastStage) {
        if (!stopped) {
            failedRoots.Insert(rootHash);
        }
        return false;
    }
    // The list lives while the stages below are searched, so it counts against the bound like a table.
    const int64_t listBytes = static_cast<int64_t>(frame.nodes.size() * sizeof(std::pair<int32_t, int32_t>));
    if (TableBytesBesides(nullptr) + listBytes > MemoryBound()) {
        truncated = true;
        stopped = true;
        return false;
    }
    std::vector<std::pair<int32_t, int32_t>> candidates;
    candidates.reserve(frame.nodes.size());
    struct Held {
        int64_t& total;
        int64_t bytes;
        ~Held() { total -= bytes; }
    } held{candidateBytes, listBytes};
    candidateBytes += listBytes;
    for (int i = 0; i < static_cast<int>(frame.nodes.size()); ++i) {
        if (!Rebuild(frame, i).HasEmptyColumn()) {
            candidates.emplace_back(frame.nodes[i].score, i);
        }
    }
    const auto better = [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    };
    // A narrow pass only ever reads the best few; the order is total, so they come out the same.
    const size_t needed = static_cast<size_t>(std::max(plan.beam, plan.lookCandidates));
    if (plan.beam > 0 && needed < candidates.size()) {
        std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(needed),
                          candidates.end(), better);
    } else {
        std::sort(candidates.begin(), candidates.end(), better);
    }
    if (LookAhead(candidates, frame, depth, path)) {
        return true;
    }
    if (stopped) {
        return false;
    }
    if (plan.beam > 0 && static_cast<int>(candidates.size()) > plan.beam) {
        candidates.resize(static_cast<size_t>(plan.beam));
        // The rest is room for the stages below.
        candidates.shrink_to_fit();
        const int64_t kept = static_cast<int64_t>(candidates.capacity() * sizeof(candidates[0]));
        candidateBytes -= held.bytes - kept;
        held.bytes = kept;
        truncated = true;
    }
    for (const auto& [score, node] : candidates) {
        Position next = Rebuild(frame, node);
        next.DealRow(stock);
        std::vector<Step> tail;
        if (SolveFrom(next, depth + 1, tail)) {
            PathTo(frame, node, path);
            path.push_back(Step{});
            path.insert(path.end(), tail.begin(), tail.end());
            return true;
        }
        if (stopped) {
            return false;
        }
    }
    failedRoots.Insert(rootHash);
    return false;
}

bool StageSearch::CanDealFromAny(const Frame& frame) const {
    for (int i = 0; i < static_cast<int>(frame.nodes.size()); ++i) {
        if (!Rebuild(frame, i).HasEmptyColumn()) {
            return true;
        }
    }
    return false;
}

bool StageSearch::LookAhead(std::vector<std::pair<int32_t, int32_t>>& candidates, Frame& frame, size_t depth,
                            std::vector<Step>& path) {
    const int count = std::min(plan.lookCandidates, static_cast<int>(candidates.size()));
    Frame& scratch = frames[depth + 1];
    for (int j = 0; j < count; ++j) {
        Position next = Rebuild(frame, candidates[static_cast<size_t>(j)].second);
        next.DealRow(stock);
        const int won = Explore(next, scratch, plan.lookLimit, plan.moves, plan.weights).won;
        if (won >= 0) {
            PathTo(frame, candidates[static_cast<size_t>(j)].second, path);
            path.push_back(Step{});
            PathTo(scratch, won, path);
            return true;
        }
        if (stopped) {
            return false;
        }
        int best = INT_MIN;
        for (const Node& n : scratch.nodes) {
            best = std::max(best, n.score);
        }
        candidates[static_cast<size_t>(j)].first = best;
    }
    std::stable_sort(candidates.begin(), candidates.begin() + count,
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The look itself never cuts anything off, so it leaves `truncated` as the stage left it.
    return false;
}

StageSearch::Explored StageSearch::Explore(const Position& start, Frame& frame, int64_t limit,
                                           const MoveRules& rules, const Weights& w) {
    frame.nodes.clear();
    frame.positions.clear();
    frame.heap.clear();
    frame.seen.Clear();
    frame.nodes.push_back(Node{-1, 0, Evaluate(start, w), Step{}, false});
    frame.positions.push_back(start);
    frame.seen.Insert(start.Hash(stock, rules.interchangeableEmpties));
    frame.heap.emplace_back(frame.nodes[0].score, 0);
    // The other frames do not change while this one explores.
    const int64_t memoryBound = MemoryBound() - TableBytesBesides(&frame);
    const bool ordered = start.dealtRows < stock.rows;
    // Only then can the hash ignore the order of the free columns.
    const bool canonical = rules.interchangeableEmpties && ordered;
    int64_t expanded = 0;
    bool wasTruncated = false;
    static thread_local Step moves[MAX_MOVES];
    while (!frame.heap.empty()) {
        if (limit > 0 && expanded >= limit) {
            wasTruncated = true;
            break;
        }
        if (OutOfBudget()) {
            break;
        }
        // Checked before the tables grow, so the bound holds at the moment a buffer is copied too.
        if (static_cast<int64_t>(frame.Bytes() + frame.GrowthBytes(MAX_MOVES)) > memoryBound) {
            NoteMemory();
            wasTruncated = true;
            stopped = true;
            break;
        }
        if ((expanded & 1023) == 0) {
            NoteMemory();
        }
        std::pop_heap(frame.heap.begin(), frame.heap.end());
        const int index = frame.heap.back().second;
        frame.heap.pop_back();
        const Position p = Rebuild(frame, index);
        if (frame.nodes[index].positionIndex < 0) {
            frame.nodes[index].positionIndex = static_cast<int32_t>(frame.positions.size());
            frame.positions.push_back(p);
        }
        ++expanded;
        ++stats.nodes;

        // A move changes two columns; everything else of the hash and the score carries over. The score of
        // a column is worked out only when a move touches it.
        const Node here = frame.nodes[index];
        uint64_t columnHash[COLUMN_COUNT];
        int starts[COLUMN_COUNT];
        int columnScore[COLUMN_COUNT];
        uint32_t scored = 0;
        const auto scoreOf = [&](int c) {
            if ((scored & (1u << c)) == 0) {
                scored |= 1u << c;
                columnScore[c] = ColumnScore(p, c, starts[c], w);
            }
            return columnScore[c];
        };
        uint64_t hashSum = 0;
        const int scoreSum = here.score - w.removed * p.removedRuns;
        // For the canonical hash: each column's own hash, which columns are free, how many are empty.
        uint64_t ownHash[COLUMN_COUNT];
        uint32_t freeColumns = 0;
        const int emptyCount = canonical ? p.EmptyColumnCount() : 0;
        const bool merged = Position::MergesFreeColumns(canonical, ordered, emptyCount);
        int at = 0;
        for (int c = 0; c < COLUMN_COUNT; ++c) {
            starts[c] = at;
            ownHash[c] = p.ColumnHash(c, at);
            if (canonical && p.IsFree(c, at)) {
                freeColumns |= 1u << c;
            }
            columnHash[c] =
                Position::CombineColumn(ownHash[c], c, ordered && !(merged && (freeColumns >> c & 1) != 0));
            hashSum += columnHash[c];
            at += p.length[c];
        }

        const int count = Generate(p, here.pruneLast ? &here.step : nullptr, rules, moves);
        for (int m = 0; m < count; ++m) {
            const Step step = moves[m];
            Position child = p;
            child.ApplyMove(step);
            const bool removed = child.removedRuns != p.removedRuns;
            // The run's cards shift the columns between the two; a run removed from `to` shifts those after.
            int fromStart = starts[step.from];
            int toStart = starts[step.to];
            if (step.from < step.to) {
                toStart -= step.count;
            } else {
                fromStart += step.count - (removed ? RUN_LENGTH : 0);
            }
            const uint64_t fromOwn = child.ColumnHash(step.from, fromStart);
            const uint64_t toOwn = child.ColumnHash(step.to, toStart);
            uint64_t hash = 0;
            if (!canonical) {
                hash = child.HeaderHash() + hashSum - columnHash[step.from] - columnHash[step.to] +
                       Position::CombineColumn(fromOwn, step.from, ordered) +
                       Position::CombineColumn(toOwn, step.to, ordered);
            } else {
                const int childEmpty = emptyCount - (p.length[step.to] == 0 ? 1 : 0) +
                                       (child.length[step.from] == 0 ? 1 : 0) +
                                       (child.length[step.to] == 0 ? 1 : 0);
                const bool childMerged = Position::MergesFreeColumns(true, true, childEmpty);
                const uint64_t fromHash = Position::CombineColumn(
                    fromOwn, step.from, !(childMerged && child.IsFree(step.from, fromStart)));
                const uint64_t toHash =
                    Position::CombineColumn(toOwn, step.to, !(childMerged && child.IsFree(step.to, toStart)));
                if (childMerged == merged) {
                    hash = child.HeaderHash() + hashSum - columnHash[step.from] - columnHash[step.to] +
                           fromHash + toHash;
                } else {
                    // The move made or filled the second empty column: every free column changes its part.
                    hash = child.HeaderHash() + fromHash + toHash;
                    for (int c = 0; c < COLUMN_COUNT; ++c) {
                        if (c != step.from && c != step.to) {
                            hash += Position::CombineColumn(ownHash[c], c,
                                                            !(childMerged && (freeColumns >> c & 1) != 0));
                        }
                    }
                }
            }
            if (!frame.seen.Insert(hash)) {
                continue;
            }
            // The node keeps the evaluation itself; only the order of expansion takes the noise.
            // Worked out from the columns before the move, unless a run left and the column must be read.
            const int fromScore = MovedColumnScore(p, starts, step, scoreOf(step.from), w);
            const int toScore = removed ? ColumnScore(child, step.to, toStart, w)
                                        : LandedColumnScore(p, starts, step, scoreOf(step.to), w);
            const int score = w.removed * child.removedRuns + scoreSum - scoreOf(step.from) -
                              scoreOf(step.to) + fromScore + toScore;
            const int order = plan.noise > 0 ? score + Noise(hash, plan.noiseSeed, plan.noise) : score;
            frame.nodes.push_back(Node{index, -1, score, step, !removed});
            const int childIndex = static_cast<int>(frame.nodes.size()) - 1;
            if (child.IsWon()) {
                return {childIndex, false};
            }
            frame.heap.emplace_back(order, childIndex);
            std::push_heap(frame.heap.begin(), frame.heap.end());
        }
    }
    truncated = truncated || wasTruncated;
    return {-1, !wasTruncated && !stopped};
}

} // namespace SolitaireEngine::Solving
