#pragma once

#include "platform/Math.h"

namespace Dance {

// One dance card's flight from where it rests to the start of its track.
struct DancerCard {
    bool isFlyingToStart = false;
    bool isFlyingInfinity = false;
    Platform::Vec2 fromStartPosition;
    Platform::Vec2 toStartPosition;
    float totalTimeStartFlying = 0;
    float currentTimeStartFlying = 0;

    bool IsSleep() const { return !isFlyingToStart && !isFlyingInfinity; }
    void StartFlying(Platform::Vec2 from, Platform::Vec2 to, float seconds);
    // Advances the flight by `time` and returns the card's position; raises "Flying mode is not
    // activated." when the card is not flying.
    Platform::Vec2 NextFrameToStart(float time);
};

} // namespace Dance
