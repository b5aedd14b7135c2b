// Per-frame cost of the table: update (input, the controller, flights, routines) and draw, measured
// apart. Prints the mean per frame and the median and 99th percentile as counters.
//   build/<dir>/bench/table/bench_table_frame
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
#include "view/TableView.h"
#include "view/card/CardItem.h"
#include "view/motion/SmoothMovementManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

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
struct QuietServices : IServices {
    void SaveProgress() override {}
    void ReportScore() override {}
    void Log(const std::string&) override {}
};

class Ticker : public Platform::Node {
public:
    explicit Ticker(StageManager& m) : manager(&m) {}
    void Update(float dt) override { manager->Update(dt); }

private:
    StageManager* manager;
};

Platform::AppConfig Headless() {
    Platform::AppConfig config;
    config.width = 1920;
    config.height = 1080;
    config.headless = true;
    config.audio = false;
    return config;
}

// The game scene: the table and the controller, the deal played to its end.
struct Game {
    Platform::App app{Headless()};
    GameSettings settings;
    StatsSettings stats;
    RecordSlot<GameSettings> settingsSlot{settings};
    RecordSlot<StatsSettings> statsSlot{stats};
    Platform::Random platformRandom{1};
    SolitaireEngine::Utility::Random random{7};
    QuietHud hud;
    QuietWindows windows;
    QuietFlow flow;
    QuietServices services;
    std::unique_ptr<TableView> table;
    std::unique_ptr<StageManager> manager;

    Game() {
        SolitaireStageViewHelperClass::consistencyCheck = false;
        table = std::make_unique<TableView>(app.GetScene().Root(), app.Audio(), platformRandom);
        manager = std::make_unique<StageManager>(StageServices{settings, stats, table->Adapter(),
                                                               table->Adapter(), hud, windows, flow,
                                                               table->Sounds(), services, random});
        table->Connect(
            *manager,
            [this] { return static_cast<const SolitaireEngine::Solitaire*>(manager->GetSolitaire()); }, &hud);
        app.GetScene().Root().Add<Ticker>(*manager);
        manager->Start();
    }
    ~Game() {
        app.GetScene().Root().FindByType<Ticker>()->Destroy();
        app.RunFrame();
    }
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
};

struct Timings {
    std::vector<double> update;
    std::vector<double> draw;
};

// One frame with update and draw timed apart (the same steps as App::RunFrame).
void TimedFrame(Game& game, Timings& timings) {
    using Clock = std::chrono::steady_clock;
    auto& scene = game.app.GetScene();
    const auto t0 = Clock::now();
    scene.BeginFrame(1.0 / 60.0);
    const auto t1 = Clock::now();
    game.app.Renderer().Render(scene);
    const auto t2 = Clock::now();
    scene.EndFrame();
    const auto t3 = Clock::now();
    timings.update.push_back(std::chrono::duration<double, std::milli>((t1 - t0) + (t3 - t2)).count());
    timings.draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
}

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
}

void BM_FrameDuringDeal(benchmark::State& state) {
    Game game;
    Timings timings;
    game.NewDeal();
    int frame = 0;
    for (auto _ : state) {
        TimedFrame(game, timings);
        // The opening deal takes about 2.5 s; start the next one then.
        if (++frame == 160) {
            state.PauseTiming();
            game.NewDeal();
            frame = 0;
            state.ResumeTiming();
        }
    }
    Report(state, timings);
}
BENCHMARK(BM_FrameDuringDeal)->Iterations(480)->Unit(benchmark::kMillisecond);

void BM_FrameDuringPlay(benchmark::State& state) {
    Game game;
    game.NewDeal();
    game.Frames(200);
    auto& scene = game.app.GetScene();
    CardItem* top = game.table->View().GetTableuStacks()[4]->getChildestCard();
    const Platform::Vec2 start = top->WorldPosition() + Platform::Vec2{0, 60};
    scene.PointerDown(1, start);
    Timings timings;
    int frame = 0;
    for (auto _ : state) {
        // The card follows the pointer round a circle over the table.
        const float a = static_cast<float>(frame++) * 0.05f;
        scene.PointerMove(1, start + Platform::Vec2{std::cos(a) * 300 - 300, std::sin(a) * 200});
        TimedFrame(game, timings);
    }
    scene.PointerUp(1, start);
    Report(state, timings);
}
BENCHMARK(BM_FrameDuringPlay)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
