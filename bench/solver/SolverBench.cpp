// Solves shuffled deals for one, two and four suits and prints the solve rate, the time per deal
// (median, 90th percentile, maximum), nodes per second and peak table memory. Every solution is
// replayed; a line that does not win counts as a failure and is reported.
//
//   bench_solver [--suits N] [--count K] [--seed S] [--budget-ms B] [--max-nodes N] [--threads T]
//                [--verbose]

#include "engine/solver/RandomDeal.h"
#include "engine/solver/ReplayTable.h"
#include "engine/solver/TableSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace SolitaireEngine::Solving;

namespace {

struct Result {
    SolverOutcome outcome = SolverOutcome::GaveUp;
    double ms = 0;
    int64_t nodes = 0;
    int64_t tableBytes = 0;
    bool replayFailed = false;
    size_t steps = 0;
};

void RunSuits(int suits, int count, uint32_t seed, int64_t budgetMs, int64_t maxNodes, int threads, bool verbose) {
    std::vector<Result> results(count);
    std::atomic<int> next{0};
    auto worker = [&] {
        SolverSettings settings;
        settings.budgetMs = budgetMs;
        settings.maxNodes = maxNodes;
        for (int i = next++; i < count; i = next++) {
            const SolverInput input = LayOut(ShuffledDeck(suits, seed + static_cast<uint32_t>(i)));
            const auto begin = std::chrono::steady_clock::now();
            const SolverOutput out = SolveTable(input, settings);
            const auto end = std::chrono::steady_clock::now();
            Result& r = results[i];
            r.outcome = out.outcome;
            r.ms = std::chrono::duration<double, std::milli>(end - begin).count();
            r.nodes = out.stats.nodes;
            r.tableBytes = out.stats.peakTableBytes;
            r.steps = out.steps.size();
            if (out.outcome == SolverOutcome::Solved && !CheckSolution(input, out.steps).empty()) {
                r.replayFailed = true;
            }
            if (verbose) {
                std::printf("  deal %u: %s %.1f ms %lld nodes %zu steps\n", seed + i,
                            out.outcome == SolverOutcome::Solved     ? "solved"
                            : out.outcome == SolverOutcome::Unsolved ? "unsolved"
                                                                     : "gave-up",
                            r.ms, static_cast<long long>(r.nodes), r.steps);
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (auto& t : pool) {
        t.join();
    }
    int solved = 0, unsolved = 0, gaveUp = 0, broken = 0, within1s = 0;
    double totalMs = 0;
    int64_t nodes = 0, peak = 0;
    std::vector<double> times;
    for (const Result& r : results) {
        const bool ok = r.outcome == SolverOutcome::Solved && !r.replayFailed;
        solved += ok;
        within1s += ok && r.ms <= 1000.0;
        unsolved += r.outcome == SolverOutcome::Unsolved;
        gaveUp += r.outcome == SolverOutcome::GaveUp;
        broken += r.replayFailed;
        totalMs += r.ms;
        nodes += r.nodes;
        peak = std::max(peak, r.tableBytes);
        times.push_back(r.ms);
    }
    std::sort(times.begin(), times.end());
    auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<size_t>(q * times.size()))];
    };
    std::printf("%d suit%s: %d deals, solved %.2f%% (within 1 s %.2f%%), unsolved %d, gave up %d, "
                "bad lines %d\n",
                suits, suits == 1 ? "" : "s", count, 100.0 * solved / count, 100.0 * within1s / count,
                unsolved, gaveUp, broken);
    std::printf("  time per deal: median %.1f ms, p90 %.1f ms, p99 %.1f ms, max %.1f ms; "
                "%.0f nodes/s; peak table %.1f MB\n",
                at(0.5), at(0.9), at(0.99), times.back(), nodes / (totalMs / 1000.0), peak / 1048576.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    int suits = 0;
    int count = 200;
    uint32_t seed = 1;
    int64_t budgetMs = 10'000;
    int threads = 1;
    int64_t maxNodes = INT64_MAX;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--suits") {
            suits = std::atoi(value());
        } else if (arg == "--count") {
            count = std::atoi(value());
        } else if (arg == "--seed") {
            seed = static_cast<uint32_t>(std::strtoul(value(), nullptr, 10));
        } else if (arg == "--budget-ms") {
            budgetMs = std::atoll(value());
        } else if (arg == "--max-nodes") {
            maxNodes = std::atoll(value());
        } else if (arg == "--threads") {
            threads = std::max(1, std::atoi(value()));
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (count < 1 || (suits != 0 && suits != 1 && suits != 2 && suits != 4)) {
        std::fprintf(stderr, "--count must be positive and --suits 1, 2 or 4\n");
        return 2;
    }
    for (int s : {1, 2, 4}) {
        if (suits == 0 || suits == s) {
            RunSuits(s, count, seed, budgetMs, maxNodes, threads, verbose);
        }
    }
    return 0;
}
