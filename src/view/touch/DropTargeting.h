#pragma once

#include "platform/Math.h"

#include <array>
#include <vector>

// The top item of one tableau column (the base when the column is empty) as a drop target.
struct DropTarget {
    int id = 0;
    Platform::Vec2 position;
};

// The drop candidates of a card released at `dropped`: the column tops within `radius` (strictly),
// nearest first, leaving out `sourceColumn` (the column the card came from; -1 when none). Equal
// distances keep the column order.
std::vector<int> RankDropTargets(const std::array<DropTarget, 10>& tops, int sourceColumn,
                                 Platform::Vec2 dropped, float radius);
