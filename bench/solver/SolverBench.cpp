// Solves shuffled deals for one, two and four suits and prints the solve rate, the time per deal
// (median, 90th and 99th percentile, maximum), nodes per second and peak memory. Every solution is
// replayed through the engine's rules; a line that does not win is reported as a bad line.
//
//   bench_solver [--suits N] [--count K] [--seed S] [--budget-ms B] [--max-nodes N] [--memory-mb M]
//                [--threads T]
//
// Times are per deal; with --threads above 1 the deals share the machine and each takes longer.

#include "engine/solver/SolverBenchmark.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace SolitaireEngine::Solving;

int main(int argc, char** argv) {
    int suits = 0;
    int count = 200;
    uint32_t seed = 1;
    int threads = 1;
    SolverSettings settings;
    settings.budgetMs = 10'000;
    settings.maxNodes = INT64_MAX;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", arg.c_str());
            return 2;
        }
        const char* value = argv[++i];
        if (arg == "--suits") {
            suits = std::atoi(value);
        } else if (arg == "--count") {
            count = std::atoi(value);
        } else if (arg == "--seed") {
            seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
        } else if (arg == "--budget-ms") {
            settings.budgetMs = std::atoll(value);
        } else if (arg == "--max-nodes") {
            settings.maxNodes = std::atoll(value);
        } else if (arg == "--memory-mb") {
            settings.memoryMb = std::atoll(value);
        } else if (arg == "--threads") {
            threads = std::atoi(value);
        } else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (count < 1 || threads < 1 || settings.budgetMs < 0 || settings.maxNodes < 1 ||
        (suits != 0 && suits != 1 && suits != 2 && suits != 4)) {
        std::fprintf(stderr, "--count, --threads and --max-nodes must be positive, --suits 1, 2 or 4\n");
        return 2;
    }
    int badLines = 0;
    for (int s : {1, 2, 4}) {
        if (suits == 0 || suits == s) {
            const BenchmarkReport report = RunBenchmark(s, count, seed, settings, threads);
            std::fputs(FormatReport(report).c_str(), stdout);
            std::fflush(stdout);
            badLines += report.badLines;
        }
    }
    return badLines == 0 ? 0 : 1;
}
