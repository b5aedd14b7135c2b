// Hints and move checks on mid-game positions. Budget: hints for a position under 50 us.
// Run: build/<dir>/bench/engine/bench_engine

#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"
#include "support/PlainCounters.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace SolitaireEngine;
using Model::State;

namespace {
// Positions after 40 random legal steps of seeded deals (one, two and four suits), two rows dealt on
// the way, so columns are long, partly turned up and hold runs.
const std::vector<Solitaire>& MidGames() {
    static const std::vector<Solitaire> games = [] {
        std::vector<Solitaire> list;
        for (uint32_t seed = 1; seed <= 48; ++seed) {
            Utility::Random random(seed);
            auto deck = BuildDeck(seed % 3 == 0 ? 1 : (seed % 3 == 1 ? 2 : 4));
            Shuffle(deck, random);
            Solitaire game(deck);
            for (int step = 0; step < 40; ++step) {
                if (step % 20 == 10 && game.Play(Model::ContractCommand(State::ShiftDeckOnece))) {
                    continue;
                }
                const auto steps = game.GetLegalSteps();
                if (steps.empty()) {
                    break;
                }
                game.Play(steps[static_cast<size_t>(random.Range(0, static_cast<int>(steps.size()) - 1))]);
            }
            list.push_back(game);
        }
        return list;
    }();
    return games;
}

void BM_GetHints(benchmark::State& state) {
    const auto& games = MidGames();
    size_t i = 0;
    size_t hints = 0;
    for (auto _ : state) {
        const auto list = games[i++ % games.size()].GetHints();
        hints += list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["hints/position"] = static_cast<double>(hints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetHints);

// One CanAttach per iteration, over every face-up column card against every column top and pivot.
void BM_CanAttach(benchmark::State& state) {
    struct Pair {
        const Solitaire* game;
        int from;
        int to;
    };
    std::vector<Pair> pairs;
    for (const Solitaire& game : MidGames()) {
        for (const auto& source : game.GetData().Holder()) {
            for (const auto& card : source.element) {
                if (!card.isOpened) {
                    continue;
                }
                for (const auto& target : game.GetData().Holder()) {
                    pairs.push_back({&game, card.id, target.IsEmpty() ? target.id : target.Top().id});
                }
            }
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        const Pair& pair = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(pair.game->CanAttach(pair.from, pair.to));
    }
}
BENCHMARK(BM_CanAttach);

void BM_GetLegalSteps(benchmark::State& state) {
    const auto& games = MidGames();
    size_t i = 0;
    for (auto _ : state) {
        const auto list = games[i++ % games.size()].GetLegalSteps();
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_GetLegalSteps);
} // namespace

int main(int argc, char** argv) {
    return QuillmoorBench::Main(argc, argv);
}
