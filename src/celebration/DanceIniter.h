#pragma once
// The layer of the dance over the table: the dim over the table, the dance area and its cards. It picks
// each win's figure from the stored counter and starts, scatters and stops the show.

#include "celebration/DanceManager.h"
#include "platform/Node.h"

#include <array>
#include <functional>
#include <optional>

struct GameSettings;

namespace Platform {
class Image;
class Random;
} // namespace Platform

namespace Dance {

class DanceIniter : public Platform::Node {
public:
    // The share of the card size the dance cards are drawn at.
    static constexpr float CARD_SCALE = 0.5f;
    // The dance area's width over its height stays within these, so the figures keep their shape.
    static constexpr float MIN_ASPECT = 1.0f;
    static constexpr float MAX_ASPECT = 1.7f;
    // The dance area in a canvas of this size: the table between the bands of the controls, narrowed
    // to a shape the figures were drawn for.
    static Platform::Rect AreaFor(Platform::Vec2 canvas);

    // `saveCounter` stores the settings after the figure counter moved on (may be empty).
    DanceIniter(GameSettings& settings, DanceManager::FaceSource faces, Platform::Random& random,
                std::function<void()> saveCounter = {});

    // Starts the next figure from the first four slots (the foundation bases); `onEnd` runs once when the
    // show is over. A figure that cannot be shown is logged and the next one taken; when none can,
    // `onEnd` runs at once.
    void Show(const std::array<Platform::Node*, 8>& slots, std::function<void()> onEnd);
    // Scatters the cards now; the end action still runs when they are gone.
    void Hide();
    // Ends the show at once without its end action.
    void Stop();
    bool IsShowing() const { return manager->IsAnimate(); }

    // The figure of the current counter, which then moves on (wrapping at danceTotalCounter).
    DancerData GetNextDanceTrack();
    // The next show runs this figure, whatever the counter says (the developer's --celebrate).
    void ForceFigure(int index) { forcedFigure = index; }
    // Where the figures come from: the figure table, unless a test gives its own.
    using FigureSource = std::function<DancerData(int index)>;
    void SetFigureSource(FigureSource source) { figures = std::move(source); }
    // The figure shown last, or -1.
    int LastFigure() const { return lastFigure; }

    DanceManager& Manager() { return *manager; }
    Platform::Image& Shade() { return *shade; }

    void Update(float dt) override;

private:
    void Layout();

    GameSettings& settings;
    std::function<void()> saveCounter;
    DanceManager* manager = nullptr;
    Platform::Image* shade = nullptr;
    FigureSource figures;
    std::optional<int> forcedFigure;
    int lastFigure = -1;
};

} // namespace Dance
