// The game as it runs, headless with the software renderer: the program's own start-up, game scene and
// pointer input. Figures (counters):
//   ColdStart          wall time from creating the window to the main menu's first drawn frame (the
//                      splash is drawn, the assets read and the game scene built in between)
//   Frame/<w>x<h>      one whole frame (input, update, routines, drawing) during play: cards dragged,
//                      flown back by undo and hinted; median_ms and p99_ms
//   Logic/<w>x<h>      the frame's logic alone (no drawing) during a deal of the 104 cards
//   LongPlay           peak resident memory after a soak of several games through the pointer
// Run: build/<dir>/bench/game/bench_game

#include "app/GameProgram.h"
#include "app/PointerHand.h"
#include "app/Soak.h"
#include "app/SoakScene.h"
#include "platform/App.h"
#include "platform/Logger.h"
#include "support/PlainCounters.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using SolitaireEngine::Model::State;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Percentiles(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) {
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["frames"] = static_cast<double>(ms.size());
}

std::filesystem::path FreshStorage(const char* name) {
    auto path = std::filesystem::temp_directory_path() /
                (std::string("quillmoor-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    return path;
}

Platform::AppConfig Headless(int width, int height) {
    Platform::AppConfig config;
    config.headless = true;
    config.audio = false;
    config.width = width;
    config.height = height;
    return config;
}

// One program over a fresh storage folder, launched to the main menu.
struct Game {
    std::filesystem::path storage;
    Platform::App app;
    Quillmoor::GameProgram program;
    Quillmoor::PointerHand hand{app};

    Game(int width, int height, const char* name)
        : storage(FreshStorage(name)), app(Headless(width, height)), program(app, Options(storage)) {
        program.Launch();
        program.RunUntilLaunched();
    }
    ~Game() { std::filesystem::remove_all(storage); }

    static Quillmoor::ProgramOptions Options(const std::filesystem::path& storage) {
        Quillmoor::ProgramOptions options;
        options.storage = storage;
        options.seed = 20261223;
        options.useSolver = false;
        return options;
    }
    GameScene& Scene() { return program.Scene(); }
    bool Busy() {
        auto& stage = Scene().Stage();
        return stage.IsDealPending() || Scene().Table().View().IsDealing() ||
               Scene().Table().Adapter().IsCardsMoving() || stage.GetCommandUpdater().HasNext() ||
               Scene().Windows().Animator().IsAnimating();
    }
    void Settle() {
        for (int i = 0; i < 600 && Busy(); ++i) {
            app.RunFrame();
        }
        hand.Frames(2);
    }
    // A HUD button of the current orientation.
    Platform::Vec2 Button(const std::string& name) {
        return Quillmoor::SoakScene(app, Scene()).ButtonPoint(name).value_or(Platform::Vec2{});
    }
    void Play() {
        Platform::Node* play = app.GetScene().Root().Find("Play");
        hand.Click(Quillmoor::SoakScene::Center(*play));
        Settle();
    }
};

void BM_ColdStart(benchmark::State& state) {
    Platform::GetLogger().SetEcho(false);
    for (auto _ : state) {
        const auto storage = FreshStorage("cold");
        const auto start = Clock::now();
        double toSplash = 0;
        {
            Platform::App app(Headless(1920, 1080));
            Quillmoor::GameProgram program(app, Game::Options(storage));
            program.Launch();
            app.RunFrame();
            toSplash = Ms(Clock::now() - start);
            program.RunUntilLaunched();
            // The frame that first draws the menu window.
            app.RunFrame();
            const double toMenu = Ms(Clock::now() - start);
            state.SetIterationTime(toMenu / 1000);
            state.counters["splash_frame_ms"] = toSplash;
            state.counters["menu_frame_ms"] = toMenu;
        }
        std::filesystem::remove_all(storage);
    }
    Platform::GetLogger().SetEcho(true);
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Frames of play: a hinted move is dragged over and dropped, then undone; each action's frames are timed.
void BM_Frame(benchmark::State& state) {
    Platform::GetLogger().SetEcho(false);
    Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "frame");
    game.Play();
    std::vector<double> frames;
    const auto timed = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const auto t = Clock::now();
            game.app.RunFrame();
            frames.push_back(Ms(Clock::now() - t));
        }
    };
    for (auto _ : state) {
        for (int round = 0; round < 12; ++round) {
            const auto* engine = game.Scene().Stage().GetSolitaire();
            const auto hints = engine->GetHints();
            const auto move = std::find_if(hints.begin(), hints.end(),
                                           [](const auto& h) { return h.action == State::Move; });
            if (move == hints.end()) {
                break;
            }
            auto& card = *game.app.GetScene().Root().Find("Card id: " + std::to_string(move->idFrom));
            auto& onto = *game.app.GetScene().Root().Find("Card id: " + std::to_string(move->idTo));
            const Platform::Vec2 grab = card.WorldPosition() + Platform::Vec2{0, card.Size().y * 0.4f};
            const Platform::Vec2 drop = grab + (onto.WorldPosition() - card.WorldPosition()) +
                                        Platform::Vec2{0, -card.Size().y * 0.2f};
            const Platform::Vec2 from = game.app.CanvasToWindow(grab), to = game.app.CanvasToWindow(drop);
            game.app.InjectMouseMotion(from.x, from.y);
            game.app.InjectMouseButton(true, from.x, from.y);
            timed(1);
            for (int k = 1; k <= 20; ++k) {
                const float f = static_cast<float>(k) / 20;
                game.app.InjectMouseMotion(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
                timed(1);
            }
            game.app.InjectMouseButton(false, to.x, to.y);
            timed(40);
            game.hand.Click(game.Button("HintButton"));
            timed(60);
            game.hand.Click(game.Button("UndoButton"));
            timed(40);
        }
    }
    Percentiles(state, frames);
    Platform::GetLogger().SetEcho(true);
}
BENCHMARK(BM_Frame)->Args({1920, 1080})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

// The logic of the frames of a new deal: 104 cards rebuilt and dealt by the timing grid, no drawing.
void BM_Logic(benchmark::State& state) {
    Platform::GetLogger().SetEcho(false);
    Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "logic");
    game.Play();
    std::vector<double> frames;
    for (auto _ : state) {
        for (int deal = 0; deal < 4; ++deal) {
            game.Scene().Stage().OnNewGame();
            for (int i = 0; i < 400; ++i) {
                const auto t = Clock::now();
                game.app.GetScene().Step(1.0 / 60.0);
                frames.push_back(Ms(Clock::now() - t));
                if (i > 10 && !game.Busy()) {
                    break;
                }
            }
        }
    }
    Percentiles(state, frames);
    Platform::GetLogger().SetEcho(true);
}
BENCHMARK(BM_Logic)->Args({1920, 1080})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

// Long play through the pointer, as the soak plays it; the peak is the whole process's.
void BM_LongPlay(benchmark::State& state) {
    Platform::GetLogger().SetEcho(false);
    for (auto _ : state) {
        Game game(1920, 1080, "long");
        const long before = Quillmoor::ProcStatusKilobytes("VmRSS:");
        Quillmoor::Soak soak(game.app, game.program, {static_cast<long>(state.range(0)), 7});
        const auto report = soak.Run();
        state.counters["menu_resident_mb"] = static_cast<double>(before) / 1024;
        state.counters["peak_mb"] = static_cast<double>(Quillmoor::ProcStatusKilobytes("VmHWM:")) / 1024;
        state.counters["actions"] = static_cast<double>(report.actions);
        if (!report.residentAfterGame.empty()) {
            state.counters["last_game_resident_mb"] =
                static_cast<double>(report.residentAfterGame.back()) / 1024;
        }
    }
    Platform::GetLogger().SetEcho(true);
}
BENCHMARK(BM_LongPlay)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QuillmoorBench::Main(argc, argv);
}
