/*
 * Turns a figure's tracks into positions along closed paths. Add fills parallel vectors that share
 * the track index, Init measures the segments and resets the lap clocks, and PositionAt relies on
 * those lengths, so Init must follow the last Add.
 */
#include "celebration/DancerData.h"

#include <numeric>

namespace Dance {

int DancerData::TotalCards() const {
    return std::accumulate(cardCount.begin(), cardCount.end(), 0);
}

void DancerData::Add(std::vector<Platform::Vec2> points, int cards, float seconds) {
    track.push_back(std::move(points));
    cardCount.push_back(cards);
    circleTime.push_back(seconds);
}

bool DancerData::Init() {
    const auto count = track.size();
    trackLength.assign(count, 0.0f);
    trackDeltaNode.assign(count, {});
    currentTime.assign(count, 0.0f);
    isLoop.assign(count, false);
    bool valid = true;
    for (std::size_t k = 0; k < count; ++k) {
        const auto& points = track[k];
        if (cardCount[k] > 0) {
            for (std::size_t i = 0; i < points.size(); ++i) {
                // The modulo closes the path: with three points, the last segment runs from point
                // 2 to point 0.
                const float d = Platform::Distance(points[i], points[(i + 1) % points.size()]);
                trackDeltaNode[k].push_back(d);
                trackLength[k] += d;
            }
        }
        // Written as negated comparisons so that NaN also fails.
        if (!(trackLength[k] > 0) || cardCount[k] <= 0 || !(circleTime[k] > 0)) {
            valid = false;
        }
    }
    return valid;
}

Platform::Vec2 DancerData::PositionAt(int k, float t) const {
    const auto& points = track[static_cast<std::size_t>(k)];
    const auto& deltas = trackDeltaNode[static_cast<std::size_t>(k)];
    float d = t * trackLength[static_cast<std::size_t>(k)];
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        // With segments 3, 4 and 5 and t = 0.5, d is 6; the first segment leaves 3, giving 3/4 of
        // the second. Zero-length segments are passed over to avoid dividing by zero.
        if (d <= deltas[i] && deltas[i] > 0) {
            return Platform::Lerp(points[i], points[(i + 1) % points.size()], d / deltas[i]);
        }
        d -= deltas[i];
    }
    return points.front();
}

} // namespace Dance
