#pragma once
// Where the table's piles sit for each orientation and hand setting, in canvas units (y grows upwards,
// positions are card centres). The HUD keeps a band at the top (status bars) and at the bottom (button
// panel); nothing of the table is placed inside them.
//
// A table has a few layouts, one per card size (the steps): the table uses the largest whose columns
// all fit. In a column the face-down cards give up their distance first, down to a thin edge; a face-up
// card with a card on it always shows its whole corner index. Landscape steps narrow enough for twelve
// cards across put the stock and the foundation beside the columns, which then start under the top band.

#include "art/CardArt.h"
#include "platform/Math.h"

#include <array>
#include <vector>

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
// The line under the top band that names the deal, in the middle of the window: columns that start
// under the top band leave it free.
inline constexpr float DEAL_NAME_BAND = 48;

// Distance between the five stock groups; the groups fan sideways in a row over the columns and
// downwards beside them.
inline constexpr float STOCK_GROUP_STEP = 20;

// The card sizes a table steps through, as shares of the first.
inline constexpr std::array<float, 5> CARD_STEPS{1.0f, 0.86f, 0.74f, 0.64f, 0.55f};
// A table goes back to larger cards only when its columns would fit them with this many face-up cards
// more, so one card coming and going does not make the table jump back and forth.
inline constexpr int STEP_BACK_MARGIN = 2;

struct StageLayoutInput {
    Platform::Vec2 canvasSize;
    int screenWidth = 0;
    int screenHeight = 0;
    bool isVertical = false;
    // The hand setting (isHandSet): true puts the stock under the left thumb.
    bool isLeftHand = false;
    // The faces in use: their corner index is what a covered face-up card keeps in view.
    Art::FaceStyle faceStyle;
};

// Vertical distances between neighbouring cards of a column, by the face of the lower card.
struct ColumnSpacing {
    float faceDown = 0;
    float faceUp = 0;
    constexpr bool operator==(const ColumnSpacing&) const = default;
};

// How many cards of each face in a column have a card lying on them.
struct ColumnLoad {
    int faceDown = 0;
    int faceUp = 0;
};

struct StageLayout {
    int step = 0;
    // The stock and the foundation stand beside the columns instead of in a row over them.
    bool besideColumns = false;
    Platform::Vec2 cardSize;
    std::array<Platform::Vec2, 10> tableau{};
    // Every completed run lies in the one foundation slot; the eight places are kept for the runs.
    std::array<Platform::Vec2, 8> foundations{};
    // Centre of stock group 0; group s lies at stock + stockStep * s.
    Platform::Vec2 stock;
    Platform::Vec2 stockStep;
    // Lowest y that the lower edge of a column's last card may reach.
    float columnBottom = 0;
    ColumnSpacing spacing;
    // From a face's upper edge to the lower edge of its corner index.
    float indexDepth = 0;
    // A face-up card with a card on it never shows less than this: its whole index and a little.
    float minFaceUp = 0;
    // The thin edge a covered face-down card keeps, enough to count the cards.
    float minFaceDown = 0;

    Platform::Vec2 StockGroup(int group) const { return stock + stockStep * static_cast<float>(group); }
};

// The layout of one card step. At step 0 the cards have the size of CardSize() when ten columns fit
// side by side; otherwise they shrink evenly until they fit the canvas (a portrait 16:9 screen gives
// 125-unit cards, ten of which are wider than the 1080-unit canvas).
StageLayout ComputeStageLayout(const StageLayoutInput& input, int step = 0);
// The layouts of every step, largest cards first.
std::vector<StageLayout> ComputeStageLayouts(const StageLayoutInput& input);

struct ColumnFit {
    ColumnSpacing spacing;
    // False when even the thin edges and the bare indices reach below the column's bottom; the
    // spacing then squeezes the face-up cards further so the column still ends above it.
    bool fits = true;
};

// The spacing that keeps column `column` between its base's upper edge and the layout's bottom: the
// face-down distance shrinks first, down to the thin edge, then the face-up one, down to the index.
ColumnFit FitColumn(const StageLayout& layout, int column, ColumnLoad load);
// Whether every column fits with `extraFaceUp` more covered face-up cards each.
bool TableFits(const StageLayout& layout, const std::array<ColumnLoad, 10>& loads, int extraFaceUp = 0);
// The step a table at step `current` takes for these columns: the largest cards that fit (larger than
// now only with STEP_BACK_MARGIN to spare), or the smallest step when none does.
int ChooseTableStep(const std::vector<StageLayout>& steps, const std::array<ColumnLoad, 10>& loads, int current);

} // namespace SmartOrientation
