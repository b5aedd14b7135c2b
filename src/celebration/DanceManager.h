#pragma once
// The dance itself: 52 cards rise from four slots, fly to the starts of the figure's tracks (waking),
// run round the tracks (circling), then leave the area each to its own side (scattering). Step moves
// them by the elapsed time, so a test can tick a show to any moment.

#include "celebration/DancerCard.h"
#include "celebration/DancerData.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "settings/records/GameSettings.h"

#include <array>
#include <functional>
#include <memory>

namespace Platform {
class Random;
class Texture;
} // namespace Platform

namespace Dance {

class DanceManager : public Platform::Node {
public:
    static constexpr float autoStopTime = 20.0f;
    static constexpr float WAKE_UP_DECK_TIME = 2.0f;
    static constexpr float START_FLY_TIME = 0.6f;
    static constexpr int CARD_COUNT = 52;
    // The face of a card: suit 0..3, rank 1 (Ace) .. 13 (King).
    using FaceSource = std::function<std::shared_ptr<Platform::Texture>(int suit, int rank)>;

    DanceManager(FaceSource faces, Platform::Random& random);

    // Gives the cards their faces (13 per slot, Ace to King of the suits `mode` asks for) and puts them
    // on the slots; positions are in the area's frame (origin at its lower-left corner).
    void Init(const std::array<Platform::Vec2, 4>& slots, Platform::Vec2 cardSize, DancerData data,
              CardPlayInGameType mode);
    // Raises "Dance animation isn't inited!" before Init.
    void Run(std::function<void()> onEnd);
    void Step(float dt);
    void Update(float dt) override;
    // The scatter from where the cards are now.
    void CreateFinalCardPosition();
    // Scatters at once.
    void Scatter();
    // Ends the show: cards hidden, phases off, then the end action once.
    void DirectStop();
    // Ends the show without its end action (the game it belonged to is gone).
    void Abort();

    bool IsAnimate() const { return isAnimate; }
    bool IsWaking() const { return isWakingDeck; }
    bool IsCircling() const { return isCircleAnimate; }
    bool IsScattering() const { return isOutsideFlying; }
    float WorkTime() const { return workAnimationTime; }
    const DancerData& Data() const { return dancerData; }
    Platform::Vec2 CardPosition(int i) const { return positions[static_cast<std::size_t>(i)]; }
    int CardSuit(int i) const { return suits[static_cast<std::size_t>(i)]; }
    int CardRank(int i) const { return i % 13 + 1; }
    Platform::Image& CardObj(int i) { return *cardObj[static_cast<std::size_t>(i)]; }

private:
    // Point of track k at path fraction t, in the area's frame.
    Platform::Vec2 TrackPoint(int k, float t) const;
    void Place(int i, Platform::Vec2 p);
    void StepWaking(float dt);
    void StepCircling(float dt);
    void StepScatter();

    FaceSource faces;
    Platform::Random& random;
    std::function<void()> callback;
    std::array<Platform::Image*, CARD_COUNT> cardObj{};
    std::array<Platform::Vec2, CARD_COUNT> positions{};
    std::array<int, CARD_COUNT> suits{};
    std::array<DancerCard, CARD_COUNT> danceCard{};
    std::array<Platform::Vec2, CARD_COUNT> startOutsizeCardPos{};
    std::array<Platform::Vec2, CARD_COUNT> finalOutsizeCardPos{};
    DancerData dancerData;
    bool isAnimate = false;
    bool isWakingDeck = false;
    bool isCircleAnimate = false;
    bool isOutsideFlying = false;
    bool inited = false;
    float startDeckCurrentTime = 0;
    float workAnimationTime = 0;
};

} // namespace Dance
