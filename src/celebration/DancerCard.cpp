/*
 * Moves one card in a straight line at constant speed: StartFlying sets the ends and restarts the
 * clock, NextFrameToStart advances it until arrival clears the flag.
 */
#include "celebration/DancerCard.h"

#include "platform/ContractError.h"

namespace Dance {

void DancerCard::StartFlying(Platform::Vec2 from, Platform::Vec2 to, float seconds) {
    isFlyingToStart = true;
    fromStartPosition = from;
    toStartPosition = to;
    totalTimeStartFlying = seconds;
    currentTimeStartFlying = 0;
}

Platform::Vec2 DancerCard::NextFrameToStart(float time) {
    if (!isFlyingToStart) {
        throw Platform::ContractError("Flying mode is not activated.");
    }
    currentTimeStartFlying += time;
    if (currentTimeStartFlying >= totalTimeStartFlying) {
        currentTimeStartFlying = totalTimeStartFlying;
        isFlyingToStart = false;
    }
    // A flight of zero seconds arrives at once instead of dividing by zero.
    const float f = totalTimeStartFlying > 0 ? currentTimeStartFlying / totalTimeStartFlying : 1.0f;
    return Platform::Lerp(fromStartPosition, toStartPosition, f);
}

} // namespace Dance
