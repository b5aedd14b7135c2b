#pragma once

#include "platform/Math.h"

#include <vector>

namespace Dance {

// One figure of the dance: closed tracks, the cards running on each and the seconds of one lap.
struct DancerData {
    std::vector<std::vector<Platform::Vec2>> track;
    std::vector<int> cardCount;
    std::vector<float> circleTime;
    // Set by Init: the length of each closed track and of each of its segments (the closing one last).
    std::vector<float> trackLength;
    std::vector<std::vector<float>> trackDeltaNode;
    std::vector<float> currentTime;
    std::vector<bool> isLoop;

    int Count() const { return static_cast<int>(track.size()); }
    bool IsLoop(int k) const { return isLoop[static_cast<std::size_t>(k)]; }
    int TotalCards() const;

    void Add(std::vector<Platform::Vec2> points, int cards, float seconds);
    // Prepares the lengths and timers; false when a track has no length, no cards or no lap time.
    bool Init();
    // The point at path fraction t (0..1) of track k, in the area's unit coordinates. A distance past
    // the last segment (rounding at t = 1) gives the track's end point, where the closing segment ends.
    Platform::Vec2 PositionAt(int k, float t) const;
};

} // namespace Dance
