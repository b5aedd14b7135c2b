// --solve and --bench: the search on a given position, and the search over a series of shuffled deals.

#include "Modes.h"
#include "Position.h"
#include "engine/solver/Solver.h"
#include "engine/solver/SolverBenchmark.h"
#include "engine/text/CalendarParser.h"

#include <chrono>
#include <ostream>
#include <random>

using SolitaireEngine::Solitaire;
using SolitaireEngine::Solver;
using namespace SolitaireEngine::Solving;

namespace {

// Options left out keep the defaults of SolverSettings. The largest budget, INT32_MAX
// milliseconds, is about 24.8 days. A budget of 0 is accepted, while nodes and memory start at 1.
SolverSettings ReadBounds(const Options& options) {
    SolverSettings settings;
    if (const auto ms = options.GetInteger("--budget-ms", 0, INT32_MAX)) {
        settings.budgetMs = *ms;
    }
    if (const auto nodes = options.GetInteger("--max-nodes", 1, INT64_MAX)) {
        settings.maxNodes = *nodes;
    }
    if (const auto mb = options.GetInteger("--memory-mb", 1, 1 << 20)) {
        settings.memoryMb = *mb;
    }
    return settings;
}

} // namespace

// Searches the loaded position and prints the verdict, the winning line if there is one, and the
// search figures. "unsolved" and "gave-up" are results rather than errors, so they also exit with
// 0.
int RunSolve(const Options& options, ToolStreams& io) {
    const Solitaire game = LoadPosition(options, io.in);
    Solver solver(game.GetData(), true, false, ReadBounds(options));
    const bool solved = solver.SolveAndBuild();
    // Tested before the verdict, because the last branch below would otherwise report an Invalid
    // position as "gave-up".
    if (solver.Outcome() == SolverOutcome::Invalid) {
        throw InputError("position: " + solver.Error());
    }
    if (solved) {
        // The line is checked once more on the tool's own copy, by the engine's rules.
        Solitaire replay(game);
        for (const auto& step : solver.GetSolution()) {
            if (!replay.Play(step)) {
                io.err << "quillmoor-solve: the solver's line breaks the rules; this is a fault\n";
                return 1;
            }
        }
        // An empty solution plays nothing, so it passes only if the starting position is already
        // complete.
        if (!replay.IsComplete()) {
            io.err << "quillmoor-solve: the solver's line does not win; this is a fault\n";
            return 1;
        }
        // Printed only after the replay has won, so "solved" never appears ahead of a failed
        // check. An empty solution gives a blank line.
        io.out << "solved\n"
               << (solver.GetSolution().empty()
                       ? ""
                       : SolitaireEngine::ConvertSolutionToString(solver.GetSolution()))
               << "\n";
    } else {
        io.out << (solver.Outcome() == SolverOutcome::Unsolved ? "unsolved" : "gave-up") << "\n";
    }
    const SolverStats& stats = solver.Stats();
    io.out << "nodes " << stats.nodes << ", " << stats.passes << (stats.passes == 1 ? " pass, " : " passes, ")
           << stats.milliseconds << " ms, peak table " << stats.peakTablePositions << " positions ("
           << stats.peakTableBytes / 1024 << " KB)\n";
    return 0;
}

int RunBench(const Options& options, ToolStreams& io) {
    const auto suits = options.GetInteger("--suits", 1, 4);
    if (!suits) {
        throw UsageError("--bench needs --suits 1, 2 or 4");
    }
    if (*suits == 3) {
        throw InputError("--suits must be 1, 2 or 4, not 3");
    }
    const int count = static_cast<int>(options.GetInteger("--count", 1, 1'000'000).value_or(100));
    const int threads = static_cast<int>(options.GetInteger("--threads", 1, 256).value_or(1));
    // Without --seed the fixed seed 1 is used, not a drawn one as in --random-deal, so repeated
    // runs start from the same seed.
    uint32_t seed = 1;
    if (const auto given = options.GetInteger("--seed", 0, UINT32_MAX)) {
        seed = static_cast<uint32_t>(*given);
    }
    const auto started = std::chrono::steady_clock::now();
    // Progress goes to the error stream and leaves the output stream to the report. Seconds are
    // cut, not rounded: 1.9 s shows as 1. The captures are references, so started must live until
    // RunBenchmark returns.
    const auto progress = [&](int done, int total) {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
        io.err << "bench: " << done << "/" << total << " deals, " << seconds.count() << " s" << std::endl;
    };
    const BenchmarkReport report =
        RunBenchmark(static_cast<int>(*suits), count, seed, ReadBounds(options), threads, progress);
    io.out << FormatReport(report);
    // The report is printed either way; a badLines count above 0 shows only in the exit code.
    return report.badLines == 0 ? 0 : 1;
}
