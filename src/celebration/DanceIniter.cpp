/*
 * Chooses the next dance figure and starts it over a dimmed table. Show takes a forced figure or
 * walks the saved counter until one can run, then lays out the dance area, measures the card slots
 * and hands everything to the DanceManager. Hide lets a running dance scatter, while Stop aborts
 * it. The counter lives in the game settings and is written through the save callback.
 */
#include "celebration/DanceIniter.h"

#include "celebration/DanceFigures.h"
#include "platform/Image.h"
#include "platform/Logger.h"
#include "platform/Texture.h"
#include "settings/records/GameSettings.h"

#include <algorithm>
#include <cmath>

namespace Dance {

using Platform::Vec2;

DanceIniter::DanceIniter(GameSettings& gameSettings, DanceManager::FaceSource faces, Platform::Random& random,
                         std::function<void()> save)
    : Node("Dance"), settings(gameSettings), saveCounter(std::move(save)),
      figures([](int index) { return BuildFigure(index); }) {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    shade = &Add<Platform::Image>("DanceShade", Platform::Texture::White());
    shade->SetAnchors({0, 0}, {1, 1});
    shade->SetSizeDelta({0, 0});
    shade->SetColor({6, 14, 18, 150});
    shade->SetTakesHits(false);
    manager = &Add<DanceManager>(std::move(faces), random);
    manager->SetAnchor({0, 0});
    // Hide asks the manager whether it is animating, so the manager must have been added by now.
    Hide();
}

// Leaves margins and centres the area in the rest: a canvas of 1000 by 500 leaves 940 by 400
// starting at y = 60, before the aspect limits shrink it. An empty rectangle is returned if the
// margins leave nothing.
Platform::Rect DanceIniter::AreaFor(Vec2 canvas) {
    const bool portrait = canvas.y > canvas.x;
    const float side = canvas.x * 0.03f;
    const float bottom = canvas.y * (portrait ? 0.1f : 0.12f);
    const float top = canvas.y * (portrait ? 0.07f : 0.08f);
    float w = canvas.x - 2 * side;
    float h = canvas.y - bottom - top;
    if (w <= 0 || h <= 0) {
        return {};
    }
    w = std::min(w, h * MAX_ASPECT);
    h = std::min(h, w / MIN_ASPECT);
    return {(canvas.x - w) / 2, bottom + (canvas.y - bottom - top - h) / 2, w, h};
}

void DanceIniter::Layout() {
    const Platform::Rect area = AreaFor(Size());
    manager->SetSizeDelta({area.width, area.height});
    manager->SetAnchoredPosition({area.x, area.y});
}

DancerData DanceIniter::GetNextDanceTrack() {
    int counter = settings.danceCurrentCounter;
    const int total = std::max(1, settings.danceTotalCounter);
    if (counter < 0 || counter >= total) {
        Platform::LogInfo("dance counter " + std::to_string(counter) + " is outside 0.." +
                          std::to_string(total - 1) + ", starting from the first figure");
        counter = 0;
    }
    lastFigure = counter;
    // The counter moves on before the figure is checked, so a figure that cannot run is not picked
    // again at once. With a total of 31, figure 30 is followed by 0.
    settings.danceCurrentCounter = counter + 1 >= total ? 0 : counter + 1;
    return figures(counter);
}

void DanceIniter::Show(const std::array<Platform::Node*, 8>& slots, std::function<void()> onEnd) {
    if (manager->IsAnimate()) {
        manager->Abort();
    }
    std::optional<DancerData> figure;
    // A forced figure is used once and leaves the saved counter alone. If it cannot run, no other
    // is tried.
    if (forcedFigure) {
        lastFigure = *forcedFigure;
        DancerData data = figures(*forcedFigure);
        forcedFigure.reset();
        if (data.Count() > 0 && data.Init() && data.TotalCards() <= DanceManager::CARD_COUNT) {
            figure = std::move(data);
        } else {
            Platform::LogError("dance figure " + std::to_string(lastFigure) + " cannot be shown");
        }
    } else {
        // A figure that cannot run would leave the cards standing on the table: the next one is taken.
        const int attempts = std::max(1, settings.danceTotalCounter);
        // One attempt per figure bounds the search when none can run.
        for (int attempt = 0; attempt < attempts && !figure; ++attempt) {
            DancerData data = GetNextDanceTrack();
            if (data.Count() > 0 && data.Init() && data.TotalCards() <= DanceManager::CARD_COUNT) {
                figure = std::move(data);
            } else {
                Platform::LogError("dance figure " + std::to_string(lastFigure) +
                                   " has no track, or one without length, cards or lap time; skipped");
            }
        }
        if (saveCounter) {
            saveCounter();
        }
    }
    // With nothing to show, onEnd is called at once so the caller still gets its signal.
    if (!figure) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    Node::Show();
    // The layout must come before the slots are measured, because WorldToLocal depends on where
    // the manager lies.
    Layout();
    std::array<Vec2, 4> starts{};
    Vec2 cardSize{100, 140};
    for (std::size_t g = 0; g < starts.size(); ++g) {
        // A missing slot keeps the start (0, 0). The card size comes from the last slot present,
        // or stays 100 by 140.
        if (slots[g] == nullptr) {
            continue;
        }
        starts[g] = manager->WorldToLocal(slots[g]->WorldPosition());
        const Vec2 half = slots[g]->Size() * 0.5f;
        const Vec2 span = slots[g]->LocalToWorld(half) - slots[g]->LocalToWorld(-half);
        cardSize = Vec2{std::abs(span.x), std::abs(span.y)} * CARD_SCALE;
    }
    manager->Init(starts, cardSize, std::move(*figure), settings.cardPlayInGame);
    manager->Run([this, end = std::move(onEnd)] {
        // The node is hidden before `end` runs, so `end` can start another dance without it being
        // hidden afterwards.
        Node::Hide();
        if (end) {
            end();
        }
    });
}

void DanceIniter::Hide() {
    if (!manager->IsAnimate()) {
        Node::Hide();
        return;
    }
    // The node stays visible while the cards scatter; hiding it is left to the callback given to
    // Run.
    manager->Scatter();
}

void DanceIniter::Stop() {
    if (manager->IsAnimate()) {
        manager->Abort();
    }
    Node::Hide();
}

void DanceIniter::Update(float) {
    // Repeated on each update so that the dance area follows a change of canvas size.
    Layout();
}

} // namespace Dance
