/*
 * Moves nodes a little per frame towards a landing point and runs an action when each one arrives.
 * Move adds a flight to cardsOnMoving, and Update advances the flights and ends those close
 * enough. The list holds raw node pointers, so Forget must be called before a node that flies, is
 * flown to or follows is destroyed. Arrival actions may call back into this class, so a flight
 * leaves the list before its action runs.
 */
#include "view/motion/SmoothMovementManager.h"

#include <algorithm>

SmoothMovementManager::SmoothMovementManager() : Platform::Node("SmoothMovementManager") {
    // Deal, Deck, Move, Undo, Hint, AutoComplete, Solution x1, x2, x3.
    speeds = {0.07f, 0.08f, 0.075f, 0.07f, 0.14f, 0.06f, 0.14f, 0.085f, 0.05f};
}

void SmoothMovementManager::Move(int id, Platform::Node& selectedCard, Platform::Node& destinationCard,
                                 Platform::Vec2 offset, std::function<void()> onFight) {
    if (IsFlying(id)) {
        return;
    }
    cardsOnMoving.push_back({id, &selectedCard, &destinationCard, {}, offset, std::move(onFight)});
}

// The smoothing time is shared, not stored per flight, so a change also alters flights already in
// the air.
void SmoothMovementManager::SetMovingSpeed(int speed) {
    currentSpeedType = speed;
    if (speed >= 0 && speed < static_cast<int>(speeds.size())) {
        smoothTimeMove = speeds[static_cast<std::size_t>(speed)];
    }
}

void SmoothMovementManager::Follow(Platform::Node* transform) {
    followTransform = transform;
    // The smoothing speed built up for the previous node must not push the new one.
    followVelocity = {};
}

bool SmoothMovementManager::IsFlying(int id) const {
    return std::any_of(cardsOnMoving.begin(), cardsOnMoving.end(),
                       [id](const MovingObj& m) { return m.id == id; });
}

void SmoothMovementManager::ClearAllMoves() {
    // The list is emptied before the actions run, so a flight started by an action survives this
    // call. The nodes are not set to their landing points here.
    auto flights = std::move(cardsOnMoving);
    cardsOnMoving.clear();
    for (auto& flight : flights) {
        if (flight.onFinish) {
            flight.onFinish();
        }
    }
}

void SmoothMovementManager::TriggerFinish(std::size_t index) {
    // Moved out first, because the erase destroys the entry and the action may change the list.
    MovingObj flight = std::move(cardsOnMoving[index]);
    cardsOnMoving.erase(cardsOnMoving.begin() + static_cast<std::ptrdiff_t>(index));
    if (flight.onFinish) {
        flight.onFinish();
    }
}

void SmoothMovementManager::Land(int id) {
    const auto found = std::find_if(cardsOnMoving.begin(), cardsOnMoving.end(),
                                    [id](const MovingObj& m) { return m.id == id; });
    if (found != cardsOnMoving.end()) {
        TriggerFinish(static_cast<std::size_t>(found - cardsOnMoving.begin()));
    }
}

void SmoothMovementManager::Forget(const Platform::Node* node) {
    std::erase_if(cardsOnMoving,
                  [node](const MovingObj& m) { return m.target == node || m.destination == node; });
    if (followTransform == node) {
        followTransform = nullptr;
    }
}

void SmoothMovementManager::Update(float dt) {
    if (followTransform != nullptr && followContTransform != nullptr) {
        followTransform->SetWorldPosition(Platform::SmoothDamp(followTransform->WorldPosition(),
                                                               followContTransform->WorldPosition(),
                                                               followVelocity, followSpeed, dt));
    }
    // Newest first, so an arrival action that starts a flight does not disturb this pass.
    for (std::size_t i = cardsOnMoving.size(); i-- > 0;) {
        // An arrival action may have removed several flights, leaving this index past the end.
        if (i >= cardsOnMoving.size()) {
            continue;
        }
        MovingObj& flight = cardsOnMoving[i];
        const Platform::Vec2 landing = flight.destination->LocalToWorld(flight.offset);
        const Platform::Vec2 from = flight.target->WorldPosition();
        const float distance = Platform::Distance(from, landing);
        // With distMove at 5, a card 4 units away snaps to the landing point and finishes, while
        // one 6 units away keeps gliding.
        if (distance < distMove) {
            flight.target->SetWorldPosition(landing);
            TriggerFinish(i);
            // The reference to the flight is dead after TriggerFinish, so nothing below may use
            // it.
            continue;
        }
        flight.target->SetWorldPosition(
            Platform::SmoothDamp(from, landing, flight.velocity, smoothTimeMove, dt));
    }
}
