#pragma once
// Where the table's piles sit for each orientation and hand setting, in canvas units (y grows upwards,
// positions are card centres). The HUD keeps a band at the top (status bars) and at the bottom (button
// panel); nothing of the table is placed inside them.

#include "platform/Math.h"

#include <array>

namespace SmartOrientation {

// Height of the HUD bands the table leaves free.
struct HudRoom {
    float top = 0;
    float bottom = 0;
};
inline constexpr HudRoom LANDSCAPE_HUD_ROOM{72, 132};
inline constexpr HudRoom PORTRAIT_HUD_ROOM{112, 196};
constexpr HudRoom HudRoomFor(bool isVertical) {
    return isVertical ? PORTRAIT_HUD_ROOM : LANDSCAPE_HUD_ROOM;
}

// Distance between the five stock groups; the groups fan upwards in landscape and sideways in portrait.
inline constexpr float STOCK_GROUP_STEP = 20;

struct StageLayoutInput {
    Platform::Vec2 canvasSize;
    int screenWidth = 0;
    int screenHeight = 0;
    bool isVertical = false;
    // The hand setting (isHandSet): true puts the stock under the left thumb.
    bool isLeftHand = false;
};

// Vertical distances between neighbouring cards of a column, by the face of the lower card.
struct ColumnSpacing {
    float faceDown = 0;
    float faceUp = 0;
    constexpr bool operator==(const ColumnSpacing&) const = default;
};

struct StageLayout {
    Platform::Vec2 cardSize;
    std::array<Platform::Vec2, 10> tableau{};
    std::array<Platform::Vec2, 8> foundations{};
    // Centre of stock group 0; group s lies at stock + stockStep * s.
    Platform::Vec2 stock;
    Platform::Vec2 stockStep;
    // Lowest y that the lower edge of a column's last card may reach.
    float columnBottom = 0;
    ColumnSpacing spacing;
    // The face-up distance never shrinks below this, so the rank in the corner stays partly readable.
    float minFaceUp = 0;
    float minFaceDown = 0;

    Platform::Vec2 StockGroup(int group) const { return stock + stockStep * static_cast<float>(group); }
};

// The card size of CardSize() when ten columns fit side by side; otherwise the cards shrink evenly until
// they fit the canvas (a portrait 16:9 screen gives 125-unit cards, ten of which are wider than the
// 1080-unit canvas).
StageLayout ComputeStageLayout(const StageLayoutInput& input);

// The spacing that keeps one column between its base's upper edge `top` and `bottom`: the face-up
// distance shrinks first, then the face-down one, never below the minimums. faceDownGaps and faceUpGaps
// count the cards of each face that have a card lying on them.
ColumnSpacing FitColumn(const StageLayout& layout, float top, float bottom, int faceDownGaps, int faceUpGaps);

} // namespace SmartOrientation
