#pragma once
// The figure table: which point sets each of the 31 figures runs, with how many cards and how many
// seconds a lap takes.

#include "celebration/AnimationSettings.h"
#include "celebration/DancerData.h"

#include <vector>

namespace Dance {

struct TrackEntry {
    PointSet set;
    int cards;
    float seconds;
};

inline constexpr int FIGURE_COUNT = 31;

// The tracks of figure `index`; none for an index outside 0..30.
const std::vector<TrackEntry>& FigureTracks(int index);
// The figure as a DancerData, its tracks taken from the settings asset (not yet Init-ed).
DancerData BuildFigure(int index, const AnimationSettings& settings = AnimationSettings::Instance());

} // namespace Dance
