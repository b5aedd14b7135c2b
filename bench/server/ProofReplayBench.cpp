// The replay of the longest proof a request may carry: time per replay and the most heap it holds at once
// (every allocation of the process is counted while it runs).
#include "ProofReplay.h"
#include "control/game/WinningDeals.h"
#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"
#include "engine/solver/Solver.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"
#include "scoring/PlayRecord.h"
#include "support/PlainCounters.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> inUse{0};
std::atomic<long long> peak{0};
} // namespace

// The replaced operators pair malloc with free themselves; GCC sees free behind operator delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    void* p = std::malloc(size + sizeof(std::max_align_t));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(p) = size;
    const long long now = inUse += static_cast<long long>(size);
    for (long long seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return static_cast<char*>(p) + sizeof(std::max_align_t);
}

void operator delete(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    char* block = static_cast<char*>(p) - sizeof(std::max_align_t);
    inUse -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {
using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Model::State;

// The committed deal's winning line with moves taken back and made again up to the most steps allowed,
// in the compact form the game sends.
std::pair<std::string, std::string> LongestProof() {
    const std::string deal =
        WinningDeals::LoadList(std::string(QUILLMOOR_ASSETS_DIR) + "/" + WinningDeals::FileName(1), 1).front();
    auto dealt = SolitaireEngine::BuildDeck(1);
    SolitaireEngine::DealText::Apply(dealt, deal);
    SolitaireEngine::Solitaire table(dealt);
    SolitaireEngine::Solver solver(table.GetData(), true, false);
    solver.SolveAndBuild();
    const auto line = solver.GetSolution();
    PlayRecord record;
    std::size_t steps = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const int home = table.GetData().FoundationCount();
        table.Play(line[k]);
        if (line[k].action == State::ShiftDeckOnece) {
            record.StockRow();
            ++steps;
            continue;
        }
        record.Move(line[k].idFrom, line[k].idTo);
        ++steps;
        const std::size_t room = GameScore::MAX_PROOF_STEPS - (line.size() - k - 1);
        for (int i = 0; table.GetData().FoundationCount() == home && i < 40 && steps + 2 <= room; ++i) {
            record.Undo();
            record.Move(line[k].idFrom, line[k].idTo);
            steps += 2;
        }
    }
    return {deal, record.CompactDealLine(dealt, 1)};
}

void BM_ReplayTheLongestProof(benchmark::State& state) {
    const auto [deal, proof] = LongestProof();
    long long most = 0;
    bool won = false;
    for (auto _ : state) {
        const long long before = inUse.load();
        peak = before;
        const auto result = ScoreServer::ReplayProof(deal, 1, proof);
        won = result.outcome && result.outcome->isWon;
        most = std::max(most, peak.load() - before);
        benchmark::DoNotOptimize(result);
    }
    state.counters["proof_bytes"] = static_cast<double>(proof.size());
    state.counters["peak_heap_kb"] = static_cast<double>(most) / 1024.0;
    state.counters["won"] = won ? 1 : 0;
}
BENCHMARK(BM_ReplayTheLongestProof)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    return QuillmoorBench::Main(argc, argv);
}
