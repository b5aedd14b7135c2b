#include "engine/solver/StageSearch.h"

#include <algorithm>

namespace SolitaireEngine::Solving {

namespace {

constexpr int W_HIDDEN = 100;
constexpr int W_SUIT = 10;
constexpr int W_SEQUENCE = 4;
constexpr int W_BREAK = 6;
constexpr int W_EMPTY = 40;
constexpr int W_REMOVED = 200;

// The schedule of passes: cheap and narrow first, then wider, then everything.
const PassPlan PASSES[] = {
    {2, 2'000, 20'000, false},
    {4, 10'000, 100'000, false},
    {8, 40'000, 400'000, false},
    {0, 0, 0, true},
};

} // namespace

int Evaluate(const Position& p) {
    int score = W_REMOVED * p.removedRuns;
    int at = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const int len = p.length[c];
        if (len == 0) {
            score += W_EMPTY;
            continue;
        }
        score -= W_HIDDEN * p.hidden[c];
        for (int k = at + p.hidden[c] + 1; k < at + len; ++k) {
            const CardCode lower = p.cards[k - 1];
            const CardCode upper = p.cards[k];
            if (lower == upper + 1) {
                score += W_SUIT;
            } else if (CodeRank(lower) == CodeRank(upper) + 1) {
                score += W_SEQUENCE;
            } else {
                score -= W_BREAK;
            }
        }
        at += len;
    }
    return score;
}

int Generate(const Position& p, const Step* last, bool allMoves, Step* out) {
    int starts[COLUMN_COUNT];
    CardCode tops[COLUMN_COUNT];
    int firstEmpty = -1;
    int at = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        starts[c] = at;
        at += p.length[c];
        tops[c] = p.length[c] > 0 ? p.cards[at - 1] : 0;
        if (p.length[c] == 0 && firstEmpty < 0) {
            firstEmpty = c;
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
        for (int k = 1; k <= run; ++k) {
            if (last != nullptr && last->to == c && last->count == k) {
                continue;
            }
            const CardCode lifted = p.cards[top - k + 1];
            const bool whole = k == run;
            const bool wholeColumn = k == len;
            for (int d = 0; d < COLUMN_COUNT; ++d) {
                if (d == c) {
                    continue;
                }
                if (p.length[d] == 0) {
                    if (!allMoves && (!whole || wholeColumn || d != firstEmpty)) {
                        continue;
                    }
                } else if (CodeRank(tops[d]) != CodeRank(lifted) + 1) {
                    continue;
                } else if (!allMoves && !whole && tops[d] != lifted + 1) {
                    continue;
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

void StageSearch::NoteMemory() {
    int64_t bytes = static_cast<int64_t>(failedRoots.Bytes());
    int64_t positions = 0;
    for (const auto& frame : frames) {
        bytes += static_cast<int64_t>(frame.Bytes());
        positions += static_cast<int64_t>(frame.nodes.size());
    }
    stats.peakTableBytes = std::max(stats.peakTableBytes, bytes);
    stats.peakTablePositions = std::max(stats.peakTablePositions, positions);
}

SolverOutcome StageSearch::Run(std::vector<Step>& path) {
    started = std::chrono::steady_clock::now();
    frames.resize(static_cast<size_t>(stock.rows - root.dealtRows) + 1);
    SolverOutcome outcome = SolverOutcome::GaveUp;
    for (const PassPlan& pass : PASSES) {
        plan = pass;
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
        if (plan.allMoves && !truncated) {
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
    const uint64_t rootHash = start.Hash(stock);
    if (failedRoots.Contains(rootHash)) {
        return false;
    }
    Frame& frame = frames[depth];
    const bool lastStage = start.dealtRows >= stock.rows;
    const int won = Explore(start, frame, lastStage ? plan.finalLimit : plan.stageLimit);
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
    std::vector<std::pair<int32_t, int32_t>> candidates;
    for (int i = 0; i < static_cast<int>(frame.nodes.size()); ++i) {
        const Position p = Rebuild(frame, i);
        if (!p.HasEmptyColumn()) {
            candidates.emplace_back(frame.nodes[i].score, i);
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    if (plan.beam > 0 && static_cast<int>(candidates.size()) > plan.beam) {
        candidates.resize(plan.beam);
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

int StageSearch::Explore(const Position& start, Frame& frame, int64_t limit) {
    frame.nodes.clear();
    frame.positions.clear();
    frame.heap.clear();
    frame.seen.Clear();
    frame.nodes.push_back(Node{-1, 0, Evaluate(start), Step{}, false});
    frame.positions.push_back(start);
    frame.seen.Insert(start.Hash(stock));
    frame.heap.emplace_back(frame.nodes[0].score, 0);
    const int64_t memoryBound = settings.memoryMb * 1024 * 1024;
    int64_t expanded = 0;
    static thread_local Step moves[MAX_MOVES];
    while (!frame.heap.empty()) {
        if (limit > 0 && expanded >= limit) {
            truncated = true;
            break;
        }
        if (OutOfBudget()) {
            break;
        }
        if ((expanded & 1023) == 0) {
            NoteMemory();
            if (stats.peakTableBytes > memoryBound) {
                truncated = true;
                break;
            }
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
        const Node here = frame.nodes[index];
        const int count = Generate(p, here.pruneLast ? &here.step : nullptr, plan.allMoves, moves);
        for (int m = 0; m < count; ++m) {
            Position child = p;
            child.ApplyMove(moves[m]);
            if (!frame.seen.Insert(child.Hash(stock))) {
                continue;
            }
            const bool removed = child.removedRuns != p.removedRuns;
            frame.nodes.push_back(Node{index, -1, Evaluate(child), moves[m], !removed});
            const int childIndex = static_cast<int>(frame.nodes.size()) - 1;
            if (child.IsWon()) {
                return childIndex;
            }
            frame.heap.emplace_back(frame.nodes.back().score, childIndex);
            std::push_heap(frame.heap.begin(), frame.heap.end());
        }
    }
    return -1;
}

} // namespace SolitaireEngine::Solving
