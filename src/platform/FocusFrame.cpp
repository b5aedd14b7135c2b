/*
 * Draws a rectangular outline from four thin image bars that lie just outside a given world
 * rectangle. The constructor creates the bars hidden, and Surround places and shows them;
 * WorldBounds computes such a rectangle for a node.
 */
#include "platform/FocusFrame.h"

#include "platform/Image.h"

#include <algorithm>

namespace Platform {

FocusFrame::FocusFrame(std::string name, Color color, float line) : Node(std::move(name)), line(line) {
    SetPivot({0, 0});
    // Neither the frame nor its bars take hits, so input can reach what they surround.
    SetTakesHits(false);
    for (int k = 0; k < 4; ++k) {
        auto& bar = Add<Image>(Name() + " bar");
        bar.SetColor(color);
        bar.SetTakesHits(false);
        bar.SetPivot({0, 0});
    }
    Hide();
}

void FocusFrame::Surround(const Rect& world) {
    const Rect r{world.x - line, world.y - line, world.width + 2 * line, world.height + 2 * line};
    SetWorldPosition({r.x, r.y});
    SetSize({r.width, r.height});
    const Vec2 bars[4][2] = {{{0, 0}, {r.width, line}},
                             {{0, r.height - line}, {r.width, line}},
                             {{0, 0}, {line, r.height}},
                             {{r.width - line, 0}, {line, r.height}}};
    // Relies on the bars being the first four children.
    for (std::size_t k = 0; k < 4; ++k) {
        Child(k)->SetLocalPosition(bars[k][0]);
        Child(k)->SetSize(bars[k][1]);
    }
    Show();
}

Rect FocusFrame::WorldBounds(const Node& node) {
    const Rect local = node.LocalRect();
    // All four corners are needed because a rotated node's extremes need not be its local Min and
    // Max.
    const Vec2 corners[] = {node.LocalToWorld(local.Min()), node.LocalToWorld(local.Max()),
                            node.LocalToWorld({local.x, local.y + local.height}),
                            node.LocalToWorld({local.x + local.width, local.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace Platform
