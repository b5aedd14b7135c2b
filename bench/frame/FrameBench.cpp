// One headless frame at 1920x1080 with 104 card images on the table and one card being dragged, as in
// play. Prints the median and 99th percentile of the frame time (counters median_ms and p99_ms).
// The "FullRedraw" case draws everything each frame, for comparison with the kept frame; the
// "SceneStep" case is the frame's logic alone (updates and routines, no drawing). "DanceFrame" is the
// win celebration over the dimmed table: 52 cards flying along the figures, one after another, with the
// update and the drawing of each frame timed apart (update_*_ms, draw_*_ms).
// Run: build/<dir>/bench/frame/bench_frame

#include "art/CardArt.h"
#include "celebration/DanceIniter.h"
#include "platform/App.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "settings/records/GameSettings.h"
#include "support/PlainCounters.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <map>

using namespace Platform;

namespace {

std::shared_ptr<Texture> ToTexture(const Art::Bitmap& bitmap) {
    return std::make_shared<Texture>(bitmap.width, bitmap.height, bitmap.pixels.data());
}

struct Table {
    App app;
    std::vector<Image*> cards;

    Table()
        : app([] {
              AppConfig config;
              config.headless = true;
              config.width = 1920;
              config.height = 1080;
              config.audio = false;
              return config;
          }()) {
        Node& root = app.GetScene().Root();
        auto& felt = root.Add<Image>("Background", ToTexture(Art::RenderBackground(0, 1920, 1080)));
        felt.SetAnchors({0, 0}, {1, 1});
        felt.SetSizeDelta({0, 0});
        auto back = ToTexture(Art::RenderCardBack(0, 165, 220));
        // Ten columns as on a Spider table: 54 cards in the columns, the rest in the stock and foundations.
        for (int i = 0; i < 104; ++i) {
            bool tableau = i < 94;
            int column = i % 10, row = i / 10;
            auto face = ToTexture(Art::RenderCardFace(i % 13 + 1, (i / 13) % 4, 165, 220));
            auto& card =
                root.Add<Image>("Card id: " + std::to_string(i + 1), row < 5 && tableau ? back : face);
            card.SetAnchor({0, 0});
            card.SetPivot({0, 1});
            card.SetSize({165, 220});
            if (tableau) {
                card.SetAnchoredPosition({40.0f + column * 185.0f, 1040.0f - row * 36.0f});
            } else {
                card.SetAnchoredPosition({40.0f + (i - 94) * 12.0f, 260});
            }
            cards.push_back(&card);
        }
        app.RunFrame();
    }
};

void Report(benchmark::State& state, std::vector<double>& samples) {
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

void Frame(benchmark::State& state, bool fullRedraw) {
    Table table;
    Image& dragged = *table.cards[93];
    dragged.SetAsLastSibling();
    std::vector<double> samples;
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        dragged.SetAnchoredPosition({900.0f + 600.0f * static_cast<float>(std::sin(t)),
                                     600.0f + 250.0f * static_cast<float>(std::cos(t * 1.3))});
        if (fullRedraw) {
            table.app.Renderer().Invalidate();
        }
        auto start = std::chrono::steady_clock::now();
        table.app.RunFrame();
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    Report(state, samples);
}

// The scene's own frame work without drawing: 104 cards each flying with smooth-damp in Update and a
// routine per card waiting on the clock, as during a deal.
void BM_SceneStepDuringADeal(benchmark::State& state) {
    struct Flying : Image {
        Vec2 target, velocity;
        void Update(float dt) override {
            SetLocalPosition(SmoothDamp(LocalPosition(), target, velocity, 0.2f, dt));
        }
    };
    Scene scene(1920, 1080);
    for (int i = 0; i < 104; ++i) {
        auto& card = scene.Root().Add<Flying>();
        card.target = {static_cast<float>(i % 10) * 180, static_cast<float>(i / 10) * 30};
        card.StartRoutine([](Flying& self, int index) -> Routine {
            co_await Wait(index * 0.02);
            self.target += Vec2{5, -5};
        }(card, i));
    }
    std::vector<double> samples;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.Step(1.0 / 60.0);
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    Report(state, samples);
}

// The celebration as the game shows it at 1920x1080: the table's background under the dim, the 52 dance
// cards at the game's dance size, every figure in turn from its start to its end.
void BM_DanceFrame(benchmark::State& state) {
    Table table;
    for (Image* card : table.cards) {
        card->Hide();
    }
    GameSettings settings;
    settings.cardPlayInGame = CardPlayInGameType::Four;
    Random random(3);
    std::map<int, std::shared_ptr<Texture>> faces;
    const int w = static_cast<int>(165 * Dance::DanceIniter::CARD_SCALE);
    const int h = static_cast<int>(220 * Dance::DanceIniter::CARD_SCALE);
    Node& root = table.app.GetScene().Root();
    auto& dance = root.Add<Dance::DanceIniter>(settings, [&](int suit, int rank) {
        auto& face = faces[suit * 13 + rank];
        if (!face) {
            face = ToTexture(Art::RenderCardFace(rank, suit, w, h));
        }
        return face;
    }, random);
    std::array<Node*, 8> slots{};
    for (auto*& slot : slots) {
        slot = &root.Add<Node>("Foundation");
        slot->SetAnchor({0, 0});
        slot->SetSizeDelta({165, 220});
        slot->SetAnchoredPosition({1800, 900});
    }
    Scene& scene = table.app.GetScene();
    std::vector<double> update, draw;
    for (auto _ : state) {
        if (!dance.IsShowing()) {
            dance.Show(slots, {});
        }
        auto start = std::chrono::steady_clock::now();
        scene.BeginFrame(1.0 / 60.0);
        auto drawn = std::chrono::steady_clock::now();
        table.app.Renderer().Render(scene);
        scene.EndFrame();
        auto end = std::chrono::steady_clock::now();
        update.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
        draw.push_back(std::chrono::duration<double, std::milli>(end - drawn).count());
    }
    std::sort(update.begin(), update.end());
    std::sort(draw.begin(), draw.end());
    auto at = [](const std::vector<double>& v, std::size_t percent) {
        return v[std::min(v.size() - 1, v.size() * percent / 100)];
    };
    state.counters["update_median_ms"] = at(update, 50);
    state.counters["update_p99_ms"] = at(update, 99);
    state.counters["draw_median_ms"] = at(draw, 50);
    state.counters["draw_p99_ms"] = at(draw, 99);
}

void BM_FrameDuringPlay(benchmark::State& state) {
    Frame(state, false);
}
void BM_FrameFullRedraw(benchmark::State& state) {
    Frame(state, true);
}

} // namespace

BENCHMARK(BM_SceneStepDuringADeal)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDuringPlay)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFullRedraw)->Iterations(200)->Unit(benchmark::kMillisecond);
// Four whole shows (waking, circling, scattering), figures 0 to 3.
BENCHMARK(BM_DanceFrame)->Iterations(4 * 1360)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
    return QuillmoorBench::Main(argc, argv);
}
