/*
 * Measures deal generation over a numbered series. Workers draw deal numbers from one shared
 * counter and write outcome, time and node count into that deal's own slot. The calling thread
 * polls a second counter for progress and joins the workers before it reads the slots. It then
 * sums them into a report, with percentiles from the sorted times, which FormatReport turns into
 * two lines of text.
 */
#include "engine/solver/SolverBenchmark.h"

#include "engine/solver/DealGenerator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace SolitaireEngine::Solving {

namespace {

struct DealResult {
    SolverOutcome outcome = SolverOutcome::GaveUp;
    double ms = 0;
    int64_t nodes = 0;
    int64_t tableBytes = 0;
    bool badLine = false;
};

// Peak resident memory of this process, where the system tells it.
int64_t PeakProcessBytes() {
    // Without this file the stream fails, the loop does not run and the result is 0. The figure is
    // the peak of the whole process so far, not of one benchmark run.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            int64_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
    }
    return 0;
}

} // namespace

BenchmarkReport RunBenchmark(int suits, int count, uint32_t seed, const SolverSettings& settings, int threads,
                             const std::function<void(int, int)>& progress, double progressSeconds) {
    // Sized once before the workers start and not resized, so they can write to different elements
    // without a lock.
    std::vector<DealResult> results(static_cast<size_t>(std::max(count, 0)));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    auto work = [&] {
        // Each next++ hands out a number once. The loop raises done only after the body has
        // finished, so done reaches count when the last slot is filled.
        for (int i = next++; i < count; i = next++, ++done) {
            // The generator is seeded from the deal's number, so the shuffle does not depend on
            // which worker takes the deal.
            Utility::Random random(DealSeed(seed, static_cast<uint64_t>(i)));
            const auto begin = std::chrono::steady_clock::now();
            GeneratedDeal deal = GenerateDeal(suits, random, settings);
            // The clock stops before the replay check below, so that check is not part of the
            // deal's time.
            const auto end = std::chrono::steady_clock::now();
            DealResult& r = results[static_cast<size_t>(i)];
            r.outcome = deal.outcome;
            r.ms = std::chrono::duration<double, std::milli>(end - begin).count();
            r.nodes = deal.stats.nodes;
            r.tableBytes = deal.stats.peakTableBytes;
            // GenerateDeal already drops a line that fails on the engine; check the kept ones again here.
            r.badLine = deal.IsWinning() && !ReplayOnEngine(deal.startingCards, deal.solution).empty();
        }
    };
    // Every worker on a thread of its own; this one only reports how far they are.
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(threads, 1); ++t) {
        pool.emplace_back(work);
    }
    auto lastReport = std::chrono::steady_clock::now();
    while (done.load() < count) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto now = std::chrono::steady_clock::now();
        if (progress && std::chrono::duration<double>(now - lastReport).count() >= progressSeconds) {
            progress(done.load(), count);
            lastReport = now;
        }
    }
    // Joining makes the workers' plain writes to results visible here; destroying a thread that is
    // still joinable would end the program.
    for (auto& t : pool) {
        t.join();
    }

    BenchmarkReport report;
    report.suits = suits;
    report.deals = count;
    std::vector<double> times;
    double totalMs = 0;
    int64_t nodes = 0;
    for (const DealResult& r : results) {
        // A Solved deal with a bad line counts under badLines and in none of the other outcome
        // tallies, but its time and nodes still enter the sums.
        const bool solved = r.outcome == SolverOutcome::Solved && !r.badLine;
        report.solved += solved;
        report.solvedWithinOneSecond += solved && r.ms <= 1000.0;
        report.unsolved += r.outcome == SolverOutcome::Unsolved;
        report.gaveUp += r.outcome == SolverOutcome::GaveUp;
        report.badLines += r.badLine;
        report.peakTableBytes = std::max(report.peakTableBytes, r.tableBytes);
        totalMs += r.ms;
        nodes += r.nodes;
        times.push_back(r.ms);
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // Takes the sorted time at q times the number of deals, rounded down. With 10 deals the
        // median is index 5, the sixth shortest, and p90 and p99 both read index 9, the longest.
        const auto at = [&](double q) {
            return times[std::min(times.size() - 1,
                                  static_cast<size_t>(q * static_cast<double>(times.size())))];
        };
        report.medianMs = at(0.5);
        report.p90Ms = at(0.9);
        report.p99Ms = at(0.99);
        report.maxMs = times.back();
        // Divides by the summed time of the deals, not by elapsed time, so this is a rate per
        // worker: 1,000,000 nodes in four deals of 500 ms give 500,000, however many threads ran.
        report.nodesPerSecond = totalMs > 0 ? static_cast<double>(nodes) / (totalMs / 1000.0) : 0;
    }
    report.peakProcessBytes = PeakProcessBytes();
    return report;
}

std::string FormatReport(const BenchmarkReport& r) {
    // At least 1, so a report of no deals prints 0% instead of dividing by zero.
    const double deals = std::max(r.deals, 1);
    char text[512];
    std::snprintf(
        text, sizeof text,
        "%d suit%s, %d deals: solved %.1f%% (within 1 s %.1f%%), unsolved %d, gave up %d, bad lines %d\n"
        "  per deal: median %.1f ms, p90 %.1f ms, p99 %.1f ms, max %.1f ms; %.0f nodes/s; "
        "peak table %.1f MB, peak process %.1f MB\n",
        r.suits, r.suits == 1 ? "" : "s", r.deals, 100.0 * r.solved / deals,
        100.0 * r.solvedWithinOneSecond / deals, r.unsolved, r.gaveUp, r.badLines, r.medianMs, r.p90Ms,
        r.p99Ms, r.maxMs, r.nodesPerSecond, static_cast<double>(r.peakTableBytes) / 1048576.0,
        static_cast<double>(r.peakProcessBytes) / 1048576.0);
    return text;
}

} // namespace SolitaireEngine::Solving
