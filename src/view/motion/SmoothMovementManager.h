#pragma once
// Every animated card move, the drag follow and the hint flight: one list of flights advanced in one
// pass per frame with critically damped smoothing. A flight lands on a point in its destination's own
// frame, so it follows a destination that moves.

#include "platform/Node.h"

#include <array>
#include <functional>
#include <vector>

enum class Speed { Deal = 0, Deck, Move, Undo, Hint, AutoComplete, Solution1x, Solution2x, Solution3x };

struct MovingObj {
    int id = 0;
    Platform::Node* target = nullptr;
    Platform::Node* destination = nullptr;
    Platform::Vec2 velocity;
    Platform::Vec2 offset;
    std::function<void()> onFinish;
};

class SmoothMovementManager : public Platform::Node {
public:
    SmoothMovementManager();

    // Flies `selectedCard` to `offset` in the destination's frame; a request for a card already in flight
    // is ignored (the running flight keeps its destination and its arrival action).
    void Move(int id, Platform::Node& selectedCard, Platform::Node& destinationCard, Platform::Vec2 offset,
              std::function<void()> onFight);
    // Values outside the nine kinds only set currentSpeedType.
    void SetMovingSpeed(int speed);
    void SetMovingSpeed(Speed speed) { SetMovingSpeed(static_cast<int>(speed)); }
    void Follow(Platform::Node* transform);
    bool isMoving() const { return !cardsOnMoving.empty(); }
    bool IsFlying(int id) const;
    // Runs every arrival action in start order, then drops all flights.
    void ClearAllMoves();
    void TriggerFinish(std::size_t index);
    // Ends the flight of card `id` now, arrival action included; nothing when it is not flying.
    void Land(int id);
    // Forgets flights of a node that is going away, without running their actions.
    void Forget(const Platform::Node* node);
    void Update(float dt) override;

    Platform::Node* followContTransform = nullptr;
    float smoothTimeMove = 10;
    float distMove = 5;
    int currentSpeedType = static_cast<int>(Speed::Move);
    // Smoothing time of each speed kind, in Speed order.
    std::array<float, 9> speeds{};
    std::vector<MovingObj> cardsOnMoving;
    Platform::Node* followTransform = nullptr;
    float followSpeed = 0.05f;
    Platform::Vec2 followVelocity;
};
