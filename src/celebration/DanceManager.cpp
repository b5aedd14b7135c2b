/*
 * Plays the card dance as three phases: cards fly from their slots to the track starts, circle
 * along the tracks, then scatter out of the area. Init deals faces and positions, Run starts the
 * clock, and each Update advances the phase whose flag is set. workAnimationTime restarts with
 * every phase, and `positions` carries each card's place from one phase to the next. Scatter jumps
 * ahead to the last phase. Natural end and Abort both finish in DirectStop, and just the former
 * runs the end action.
 */
#include "celebration/DanceManager.h"

#include "platform/ContractError.h"
#include "platform/Random.h"
#include "platform/Scene.h"

#include <cmath>

namespace Dance {

using Platform::Vec2;

namespace {
// The suit of each slot's thirteen cards.
std::array<int, 4> SlotSuits(CardPlayInGameType mode) {
    // One entry per slot: Two gives three slots suit 3 and the last suit 0, Four gives each slot
    // its own, and other modes use suit 3 throughout.
    switch (mode) {
    case CardPlayInGameType::Two:
        return {3, 3, 3, 0};
    case CardPlayInGameType::Four:
        return {0, 1, 2, 3};
    default:
        return {3, 3, 3, 3};
    }
}
} // namespace

// The card images are created once, hidden, and reused by each show; cardObj keeps pointers to
// them.
DanceManager::DanceManager(FaceSource faceSource, Platform::Random& rng)
    : Node("DanceManager"), faces(std::move(faceSource)), random(rng) {
    SetPivot({0, 0});
    for (int i = 0; i < CARD_COUNT; ++i) {
        auto& card = Add<Platform::Image>("Dance card " + std::to_string(i));
        card.SetTakesHits(false);
        card.Hide();
        cardObj[static_cast<std::size_t>(i)] = &card;
    }
}

// Slots are in this node's own coordinates, the same space TrackPoint returns, because cards fly
// straight from one to the other. Cards 0..12 lie on the first slot, 13..25 on the second, and so
// on. Visibility is left to Run.
void DanceManager::Init(const std::array<Vec2, 4>& slots, Vec2 cardSize, DancerData data,
                        CardPlayInGameType mode) {
    const auto slotSuits = SlotSuits(mode);
    for (int i = 0; i < CARD_COUNT; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const auto slot = static_cast<std::size_t>(i / 13);
        suits[index] = slotSuits[slot];
        Platform::Image& card = *cardObj[index];
        card.SetTexture(faces ? faces(suits[index], CardRank(i)) : nullptr);
        card.SetSizeDelta(cardSize);
        Place(i, slots[slot]);
        danceCard[index] = DancerCard{};
        startOutsizeCardPos[index] = finalOutsizeCardPos[index] = Vec2{};
    }
    dancerData = std::move(data);
    // Lengths and lap clocks fresh for this show (a figure that fails the check still has them).
    dancerData.Init();
    inited = true;
}

void DanceManager::Run(std::function<void()> onEnd) {
    // The flag stays set after a show, but DirectStop moves the cards to (0, 0) and the lap clocks
    // are not rewound by Run, so call Init before each Run.
    if (!inited) {
        throw Platform::ContractError("Dance animation isn't inited!");
    }
    callback = std::move(onEnd);
    for (Platform::Image* card : cardObj) {
        card->Show();
    }
    startDeckCurrentTime = workAnimationTime = 0;
    isAnimate = isWakingDeck = true;
    isCircleAnimate = isOutsideFlying = false;
}

// Scales a track's 0..1 coordinates by the current size, so a resize is followed on the next
// frame: (0.5, 0.2) in a 700 x 500 area is (350, 100).
Vec2 DanceManager::TrackPoint(int k, float t) const {
    return Mul(dancerData.PositionAt(k, t), Size());
}

// All moves go through here, so that `positions` agrees with the images; launches and scattering
// start from it.
void DanceManager::Place(int i, Vec2 p) {
    positions[static_cast<std::size_t>(i)] = p;
    cardObj[static_cast<std::size_t>(i)]->SetLocalPosition(p);
}

void DanceManager::Update(float dt) {
    Step(dt);
    // The cards wake one after another: between two of them nothing moves, yet the show goes on.
    if (isAnimate && GetScene() != nullptr) {
        GetScene()->WakeNextFrame();
    }
}

void DanceManager::Step(float dt) {
    if (!isAnimate) {
        return;
    }
    // The phases are tested in order, so one that ends hands over to the next within the same
    // step. Scattering must stay last: its end action may start a new show, which this step's dt
    // must not advance.
    workAnimationTime += dt;
    if (isWakingDeck) {
        StepWaking(dt);
    }
    if (isCircleAnimate) {
        StepCircling(dt);
    }
    if (isOutsideFlying) {
        StepScatter();
    }
}

void DanceManager::StepWaking(float dt) {
    startDeckCurrentTime = std::min(startDeckCurrentTime + dt, WAKE_UP_DECK_TIME);
    const float f = startDeckCurrentTime / WAKE_UP_DECK_TIME;
    int first = 0;
    for (int k = 0; k < dancerData.Count() && first < CARD_COUNT; ++k) {
        const int n = dancerData.cardCount[static_cast<std::size_t>(k)];
        // Every track wakes its cards evenly over the same time, whatever their number: with 13
        // cards and f = 0.5, six have been woken.
        const int waking = static_cast<int>(std::floor(f * static_cast<float>(n)));
        const Vec2 start = TrackPoint(k, 0);
        for (int j = 0; j < n && first + j < CARD_COUNT; ++j) {
            const int i = first + j;
            DancerCard& card = danceCard[static_cast<std::size_t>(i)];
            if (j < waking && card.IsSleep()) {
                card.StartFlying(positions[static_cast<std::size_t>(i)], start, START_FLY_TIME);
            }
            if (card.isFlyingToStart) {
                Place(i, card.NextFrameToStart(dt));
            }
        }
        // `first` is the index of the next track's first card. Cards beyond the sum of the counts
        // stay on their slots, and counts beyond CARD_COUNT are cut off.
        first += n;
    }
    // The last cards leave only when the waking time is up, so one more flight time must pass
    // before circling begins.
    if (workAnimationTime > WAKE_UP_DECK_TIME + START_FLY_TIME) {
        isWakingDeck = false;
        workAnimationTime = 0;
        isCircleAnimate = true;
    }
}

void DanceManager::StepCircling(float dt) {
    int first = 0;
    for (int k = 0; k < dancerData.Count() && first < CARD_COUNT; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const int n = dancerData.cardCount[kk];
        const float lap = dancerData.circleTime[kk];
        float& current = dancerData.currentTime[kk];
        current += dt;
        if (current > lap) {
            // Removes whole laps, however many a long frame covered: 7.5 s on a 3 s lap leaves
            // 1.5. The lap time is a divisor and must be above zero.
            current -= lap * std::floor(current / lap);
            dancerData.isLoop[kk] = true;
        }
        const float t = current / lap;
        // The train grows from the start during the first lap; a hair of slack keeps a whole count whole.
        const int placed =
            dancerData.isLoop[kk] ? n : std::min(n, static_cast<int>(std::floor(static_cast<float>(n) * t + 1e-4f)));
        for (int j = 0; j < placed && first + j < CARD_COUNT; ++j) {
            // Spaces the cards 1/n of a lap apart, card 0 leading. With n = 10 and t = 0.3 in the
            // first lap, three cards are placed, at 0.2, 0.1 and 0; the others would wrap to
            // points ahead of the leader, so they wait at the start.
            float fraction = t + static_cast<float>(n - 1 - j) / static_cast<float>(n);
            fraction -= std::floor(fraction);
            Place(first + j, TrackPoint(k, fraction));
        }
        first += n;
    }
    if (workAnimationTime > autoStopTime) {
        // Needs the positions just placed above, as each card's flight starts from them.
        CreateFinalCardPosition();
        workAnimationTime = 0;
        isCircleAnimate = false;
        isOutsideFlying = true;
    }
}

void DanceManager::StepScatter() {
    // Scattering takes half a second: at 0.25 s the cards are halfway along their straight lines.
    const float s = std::min(2 * workAnimationTime, 1.0f);
    for (int i = 0; i < CARD_COUNT; ++i) {
        const auto index = static_cast<std::size_t>(i);
        Place(i, Platform::Lerp(startOutsizeCardPos[index], finalOutsizeCardPos[index], s));
    }
    if (s >= 1) {
        DirectStop();
    }
}

void DanceManager::CreateFinalCardPosition() {
    const Vec2 area = Size();
    const float w = area.x;
    const float h = area.y;
    for (int i = 0; i < CARD_COUNT; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const Vec2 p = positions[index];
        startOutsizeCardPos[index] = p;
        Vec2 end;
        // Draws targets until one lies outside the area, leaning to the side the card is on. In a
        // 700 x 500 area a card at (600, 100) draws x from 0..1400 and y from -500..500: (300,
        // 200) is drawn again, (300, -80) is kept. About three draws in four succeed, and an area
        // of zero size accepts the first.
        do {
            end.x = p.x > w / 2 ? random.UniformFloat(0, 2 * w) : random.UniformFloat(-w, w);
            end.y = p.y > h / 2 ? random.UniformFloat(0, 2 * h) : random.UniformFloat(-h, h);
        } while (end.x > 0 && end.x < w && end.y > 0 && end.y < h);
        finalOutsizeCardPos[index] = end;
    }
}

void DanceManager::Scatter() {
    // A second call during the flight out is ignored; otherwise it would pick new targets and
    // restart the clock.
    if (!isAnimate || isOutsideFlying) {
        return;
    }
    CreateFinalCardPosition();
    workAnimationTime = 0;
    isWakingDeck = isCircleAnimate = false;
    isOutsideFlying = true;
}

void DanceManager::Abort() {
    // Dropped before DirectStop, which would otherwise run it.
    callback = nullptr;
    DirectStop();
}

void DanceManager::DirectStop() {
    for (int i = 0; i < CARD_COUNT; ++i) {
        cardObj[static_cast<std::size_t>(i)]->Hide();
        Place(i, {});
        danceCard[static_cast<std::size_t>(i)] = DancerCard{};
    }
    startDeckCurrentTime = workAnimationTime = 0;
    isAnimate = isWakingDeck = isCircleAnimate = isOutsideFlying = false;
    // Taken first: the end action may start the next show.
    auto end = std::move(callback);
    // A moved-from std::function has no guaranteed value, so it is cleared explicitly, and before
    // the call, so that a callback set by a new Run inside it is kept.
    callback = nullptr;
    if (end) {
        end();
    }
}

} // namespace Dance
