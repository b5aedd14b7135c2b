#pragma once
// The benchmarks' main: counters print as plain numbers. The library's console shows 0.004276 as
// "4.276m", which next to figures in milliseconds reads as minutes.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace QuillmoorBench {

class PlainCounterReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal; counters never as table columns (they follow each row).
    PlainCounterReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}

protected:
    void PrintRunData(const Run& run) override {
        Run plain = run;
        plain.counters.clear();
        ConsoleReporter::PrintRunData(plain);
        if (run.counters.empty()) {
            return;
        }
        std::fputs("   ", stdout);
        for (const auto& [name, counter] : run.counters) {
            std::printf(" %s=%.3f", name.c_str(), static_cast<double>(counter.value));
        }
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
};

inline int Main(int argc, char** argv) {
    // Another output format asked for keeps the library's own reporter.
    bool console = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 &&
            std::strcmp(argv[i] + 19, "console") != 0) {
            console = false;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (console) {
        PlainCounterReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace QuillmoorBench
