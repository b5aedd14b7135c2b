/*
 * Picks the column tops within reach of a released card and returns their ids, ordered by
 * distance, so a caller can try them in turn.
 */
#include "view/touch/DropTargeting.h"

#include <algorithm>
#include <utility>

std::vector<int> RankDropTargets(const std::array<DropTarget, 10>& tops, int sourceColumn,
                                 Platform::Vec2 dropped, float radius) {
    std::vector<std::pair<float, int>> near;
    for (int column = 0; column < static_cast<int>(tops.size()); ++column) {
        if (column == sourceColumn) {
            continue;
        }
        const float distance = Platform::Distance(tops[column].position, dropped);
        if (distance < radius) {
            near.emplace_back(distance, tops[column].id);
        }
    }
    // Only the distance is compared. Comparing whole pairs would settle ties by id, while the
    // stable sort leaves them in column order.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> ids;
    for (const auto& entry : near) {
        ids.push_back(entry.second);
    }
    return ids;
}
