#pragma once

// Solving a series of shuffled deals and summing up how it went: solve rate, time per deal, nodes per
// second and peak table memory. Every solution is replayed through the engine's rules; a line that does
// not win is counted as a bad line, never as solved.

#include "engine/solver/SolverTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SolitaireEngine::Solving {

struct BenchmarkReport {
    int suits = 0;
    int deals = 0;
    int solved = 0;
    int solvedWithinOneSecond = 0;
    int unsolved = 0;
    int gaveUp = 0;
    int badLines = 0;
    double medianMs = 0;
    double p90Ms = 0;
    double p99Ms = 0;
    double maxMs = 0;
    double nodesPerSecond = 0;
    int64_t peakTableBytes = 0;
    int64_t peakProcessBytes = 0;
};

// Deal i of the series is shuffled from DealSeed(seed, i). With threads > 1 the deals are spread over
// that many workers; times are still per deal. `progress` (deals done, deals in all) is called from the
// calling thread about every `progressSeconds` while the workers run.
BenchmarkReport RunBenchmark(int suits, int count, uint32_t seed, const SolverSettings& settings,
                             int threads = 1, const std::function<void(int, int)>& progress = {},
                             double progressSeconds = 3);

std::string FormatReport(const BenchmarkReport& report);

} // namespace SolitaireEngine::Solving
