// Per-frame cost of the table: update (input, the controller, flights, routines) and draw, measured
// apart. Prints the mean per frame and the median and 99th percentile as counters.
//   build/<dir>/bench/table/bench_table_frame
#include "control/game/SolverJobService.h"
#include "control/game/StageManager.h"
#include "control/interfaces/IGameFlow.h"
#include "control/interfaces/IGameHud.h"
#include "control/interfaces/IGameWindows.h"
#include "control/interfaces/IServices.h"
#include "platform/App.h"
#include "platform/Random.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "settings/records/StatsSettings.h"
#include "support/PlainCounters.h"
#include "view/TableView.h"
#include "view/card/CardItem.h"
#include "view/motion/SmoothMovementManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Empty stubs let the controller run without the rest of the program. The function handed to
// setTrigger is dropped, so it is never called.
struct QuietHud : IGameHud {
    void ResetStatusBars() override {}
    void SetMove(int) override {}
    void SetTime(int) override {}
    void SetScore(int) override {}
    void SetSolutionLayout(bool) override {}
    void setTrigger(bool, std::function<void()>) override {}
    void HideTriggerLess() override {}
    void SetSolutionAvailable(bool) override {}
    void ShowNotification() override {}
    void SetDealName(const std::string&) override {}
};
// ShowWin drops its callback as well, so whatever should follow a win does not run here.
struct QuietWindows : IGameWindows {
    void ShowDialog(const std::string&, const std::string&, std::vector<WindowButton>) override {}
    void ShowWin(std::function<void()>) override {}
    void Close() override {}
    void ShowManual() override {}
    void ShowStats() override {}
    void PopUpReturnToMenu() override {}
    void PopUpReturnToCalendar() override {}
    void PopUpBackToCalendar() override {}
    void PopUpExitSolution() override {}
};
struct QuietFlow : IGameFlow {
    void FromManagerToMenu() override {}
    void FromManagerToNewGame() override {}
    void FromManagerToRestartGame() override {}
    void FromManagerToCalendar() override {}
    void FromManagerToSettings() override {}
};
// Saving, score reports and log lines end here, so calls through this interface add next to
// nothing to the timed frames.
struct QuietServices : IServices {
    void SaveProgress() override {}
    void ReportScore() override {}
    void Log(const std::string&) override {}
};

// Puts the controller inside the scene: the node's Update passes the frame's time step on, so the
// controller's work counts as update time. The pointer does not own the manager, so the node has
// to be gone before the manager is.
class Ticker : public Platform::Node {
public:
    explicit Ticker(StageManager& m) : manager(&m) {}
    void Update(float dt) override { manager->Update(dt); }

private:
    StageManager* manager;
};

Platform::AppConfig Headless(int width, int height) {
    Platform::AppConfig config;
    config.width = width;
    config.height = height;
    config.headless = true;
    config.audio = false;
    return config;
}

// The game scene: the table and the controller, the deal played to its end.
struct Game {
    // Member order matters, as destruction runs backwards: the manager goes first, while the
    // settings, stubs, table and solver given to it still exist, and the app with its scene goes
    // last.
    Platform::App app;
    GameSettings settings;
    StatsSettings stats;
    RecordSlot<GameSettings> settingsSlot{settings};
    RecordSlot<StatsSettings> statsSlot{stats};
    // Fixed seeds give each Game the same starting random state, so runs can be compared.
    Platform::Random platformRandom{1};
    SolitaireEngine::Utility::Random random{7};
    QuietHud hud;
    QuietWindows windows;
    QuietFlow flow;
    QuietServices services;
    std::unique_ptr<TableView> table;
    SolverJobService solver;
    std::unique_ptr<StageManager> manager;

    Game(int width, int height) : app(Headless(width, height)) {
        // A static flag, so it stays off for the whole process once a Game has been built.
        SolitaireStageViewHelperClass::consistencyCheck = false;
        table = std::make_unique<TableView>(app.GetScene().Root(), app.Audio(), platformRandom);
        // The table's adapter fills two of the fields. The manager needs the table to exist first,
        // and the table learns of the manager only in Connect below.
        manager = std::make_unique<StageManager>(StageServices{settings, stats, table->Adapter(),
                                                               table->Adapter(), hud, windows, flow,
                                                               table->Sounds(), services, random, &solver});
        // The view gets a function that asks the manager each time, not a fixed game pointer. It
        // captures this, so a Game must not be moved or copied.
        table->Connect(
            *manager,
            [this] { return static_cast<const SolitaireEngine::Solitaire*>(manager->GetSolitaire()); }, &hud);
        app.GetScene().Root().Add<Ticker>(*manager);
        manager->Start();
    }
    ~Game() {
        // The destructor's body runs before the members are destroyed, so the ticker is removed,
        // and one more frame run, while the manager it points to is still alive.
        app.GetScene().Root().FindByType<Ticker>()->Destroy();
        app.RunFrame();
    }
    // The two frames after the call are run with RunFrame and so never enter the Timings.
    void NewDeal() {
        manager->OnNewGame();
        app.RunFrame();
        app.RunFrame();
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) {
            app.RunFrame();
        }
    }
    // Frames until the solver has the deal's solution, at most a few seconds of them.
    bool WaitForSolution() {
        // Each turn sleeps 5 ms to give the solver real time, then runs a frame so that the
        // controller keeps being updated. 600 turns sleep for at least 3 s in all.
        for (int k = 0; k < 600 && !manager->GetDealSolution(); ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            app.RunFrame();
        }
        return manager->GetDealSolution().has_value();
    }
};

// The vectors hold one sample per frame in milliseconds. The numbers are sums over the frames,
// which Report divides by the frame count; full counts frames.
struct Timings {
    std::vector<double> update;
    std::vector<double> draw;
    double items = 0, drawn = 0, hidden = 0, pixels = 0, regions = 0, full = 0;
};

// One frame with update and draw timed apart (the same steps as App::RunFrame).
void TimedFrame(Game& game, Timings& timings) {
    using Clock = std::chrono::steady_clock;
    auto& scene = game.app.GetScene();
    const auto t0 = Clock::now();
    // The step is a fixed 1/60 s whatever the frame really took, so the animations advance equally
    // per iteration on a fast or a slow machine.
    scene.BeginFrame(1.0 / 60.0);
    const auto t1 = Clock::now();
    game.app.Renderer().Render(scene);
    const auto t2 = Clock::now();
    scene.EndFrame();
    const auto t3 = Clock::now();
    // Update is the work on both sides of the drawing. With marks at 0, 2, 7 and 8 ms, update is 2
    // + 1 = 3 ms and draw is 5 ms.
    timings.update.push_back(std::chrono::duration<double, std::milli>((t1 - t0) + (t3 - t2)).count());
    timings.draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    const auto& stats = game.app.Renderer().LastStats();
    timings.items += stats.items;
    timings.drawn += stats.drawn;
    timings.hidden += stats.hidden;
    timings.pixels += static_cast<double>(stats.pixels);
    timings.regions += stats.regions;
    // A frame counts as full when it has a single region of at least half the canvas, 1,036,800
    // pixels. The portrait size has the same area, so the limit serves both.
    timings.full += stats.regions == 1 && stats.pixels >= 1920LL * 1080 / 2 ? 1 : 0;
}

// Takes a copy, since sorting must not reorder the caller's samples. The index is cut down to a
// whole number: for 480 samples, p 0.99 gives 0.99 * 479 = 474.21, so element 474. An empty list
// gives 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(
        std::clamp(p * static_cast<double>(values.size() - 1), 0.0, static_cast<double>(values.size() - 1)));
    return values[index];
}

void Report(benchmark::State& state, const Timings& t) {
    state.counters["update_ms_p50"] = Percentile(t.update, 0.5);
    state.counters["update_ms_p99"] = Percentile(t.update, 0.99);
    state.counters["draw_ms_p50"] = Percentile(t.draw, 0.5);
    state.counters["draw_ms_p99"] = Percentile(t.draw, 0.99);
    // At least 1, so that a run without frames does not divide by zero.
    const double frames = std::max<double>(1, static_cast<double>(t.draw.size()));
    state.counters["items"] = t.items / frames;
    state.counters["drawn"] = t.drawn / frames;
    state.counters["hidden"] = t.hidden / frames;
    state.counters["regions"] = t.regions / frames;
    state.counters["full_pct"] = 100 * t.full / frames;
    state.counters["mpixels"] = t.pixels / frames / 1e6;
}

// The first argument is the width and the second the height, in the order Sizes gives them.
int Width(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}
int Height(const benchmark::State& state) {
    return static_cast<int>(state.range(1));
}

// The opening deal, again and again.
void BM_FrameDuringDeal(benchmark::State& state) {
    Game game(Width(state), Height(state));
    Timings timings;
    game.NewDeal();
    int frame = 0;
    for (auto _ : state) {
        TimedFrame(game, timings);
        // The opening deal takes about 2.5 s; start the next one then.
        if (++frame == 160) {
            // 160 frames of 1/60 s are about 2.7 s of scene time. The pause keeps the new deal's
            // set-up out of the library's own time; the percentiles come from TimedFrame's clocks
            // and would not see it anyway.
            state.PauseTiming();
            game.NewDeal();
            frame = 0;
            state.ResumeTiming();
        }
    }
    Report(state, timings);
}

// The same deal frames drawn by this renderer and by a plain one (everything whole and blended, every
// frame, into a frame of its own): naive_ratio is how many times faster this one draws.
void BM_FrameDuringDealAgainstNaive(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Game game(Width(state), Height(state));
    Timings timings;
    std::vector<double> naive;
    game.NewDeal();
    int frame = 0;
    for (auto _ : state) {
        TimedFrame(game, timings);
        const auto t0 = Clock::now();
        // Runs after TimedFrame has read the renderer's statistics, so the plain drawing cannot
        // affect those counters.
        game.app.Renderer().RenderPlain(game.app.GetScene());
        naive.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (++frame == 160) {
            state.PauseTiming();
            game.NewDeal();
            frame = 0;
            state.ResumeTiming();
        }
    }
    Report(state, timings);
    state.counters["naive_draw_ms_p50"] = Percentile(naive, 0.5);
    state.counters["naive_draw_ms_p99"] = Percentile(naive, 0.99);
    // Compares the medians: 10 ms plain against 2 ms gives 5. The lower bound avoids dividing by a
    // zero median.
    state.counters["naive_ratio"] = Percentile(naive, 0.5) / std::max(1e-6, Percentile(timings.draw, 0.5));
}

// The five stock rows dealt one after another, then a new deal.
void BM_FrameDuringStockRow(benchmark::State& state) {
    Game game(Width(state), Height(state));
    Timings timings;
    game.NewDeal();
    // 200 frames are about 3.3 s of scene time, which lets the deal finish before the deck is
    // clicked.
    game.Frames(200);
    int frame = 0, rows = 0;
    // The first row is started before the loop, so the first timed frame already belongs to it.
    game.manager->OnClickDeck();
    for (auto _ : state) {
        TimedFrame(game, timings);
        if (++frame == 90) {
            state.PauseTiming();
            // Each row gets 90 frames. Clicks after the first four rounds deal rows two to five;
            // at the fifth, frame 450, the stock is used up, so a new deal is laid out and settled
            // before the next click.
            if (++rows == 5) {
                game.NewDeal();
                game.Frames(200);
                rows = 0;
            }
            game.manager->OnClickDeck();
            frame = 0;
            state.ResumeTiming();
        }
    }
    Report(state, timings);
}

// A restart: the table gathers its cards and deals the same deal again.
void BM_FrameDuringRestart(benchmark::State& state) {
    Game game(Width(state), Height(state));
    Timings timings;
    game.NewDeal();
    game.Frames(200);
    // The first restart begins before the loop, and another follows every 200 frames, so 400
    // iterations time two of them.
    game.manager->OnRestartGame();
    int frame = 0;
    for (auto _ : state) {
        TimedFrame(game, timings);
        if (++frame == 200) {
            state.PauseTiming();
            game.manager->OnRestartGame();
            frame = 0;
            state.ResumeTiming();
        }
    }
    Report(state, timings);
}

// "Show me how to win" played at the fastest speed.
void BM_FrameDuringSolution(benchmark::State& state) {
    Game game(Width(state), Height(state));
    Timings timings;
    game.NewDeal();
    game.Frames(200);
    // The playback needs a solution. Without one the run is marked as failed and returns before
    // the timing loop, so no counters are reported.
    if (!game.WaitForSolution()) {
        state.SkipWithError("no solution found for the deal");
        return;
    }
    game.manager->OnSolutionPressed();
    game.manager->OnPlaySolutionPressed(3);
    for (auto _ : state) {
        TimedFrame(game, timings);
    }
    Report(state, timings);
}

// One card held by the pointer throughout: pressed before the loop, moved ahead of each timed
// frame and released after it.
void BM_FrameDuringPlay(benchmark::State& state) {
    Game game(Width(state), Height(state));
    game.NewDeal();
    game.Frames(200);
    auto& scene = game.app.GetScene();
    // The card and its position are read once, so the deal has to be at rest by now. Index 4 is
    // the fifth column.
    CardItem* top = game.table->View().GetTableuStacks()[4]->getChildestCard();
    const Platform::Vec2 start = top->WorldPosition() + Platform::Vec2{0, 60};
    scene.PointerDown(1, start);
    Timings timings;
    int frame = 0;
    for (auto _ : state) {
        // The card follows the pointer round a circle over the table.
        const float a = static_cast<float>(frame++) * 0.05f;
        // The first move is zero, as cos(0) * 300 - 300 = 0, so the card does not jump. From there
        // x swings up to 600 to the left of the press point and y 200 either way; a turn takes
        // about 126 frames.
        scene.PointerMove(1, start + Platform::Vec2{std::cos(a) * 300 - 300, std::sin(a) * 200});
        TimedFrame(game, timings);
    }
    scene.PointerUp(1, start);
    Report(state, timings);
}

// Landscape and portrait.
void Sizes(benchmark::internal::Benchmark* b) {
    // The arguments must stay in width, height order, as Width and Height read them by position.
    b->ArgNames({"w", "h"})->Args({1920, 1080})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}
// The fixed counts cover whole rounds of the loops above: 480 is three deals of 160 frames, 320
// two deals, 450 five stock rows of 90 and 400 two restarts of 200. Change a round's length and
// its count together.
BENCHMARK(BM_FrameDuringDeal)->Apply(Sizes)->Iterations(480);
BENCHMARK(BM_FrameDuringDealAgainstNaive)->Apply(Sizes)->Iterations(320);
BENCHMARK(BM_FrameDuringStockRow)->Apply(Sizes)->Iterations(450);
BENCHMARK(BM_FrameDuringRestart)->Apply(Sizes)->Iterations(400);
BENCHMARK(BM_FrameDuringSolution)->Apply(Sizes)->Iterations(600);
BENCHMARK(BM_FrameDuringPlay)->Apply(Sizes)->Iterations(600);

} // namespace

int main(int argc, char** argv) {
    return QuillmoorBench::Main(argc, argv);
}
