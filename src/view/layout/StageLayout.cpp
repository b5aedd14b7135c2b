#include "view/layout/StageLayout.h"

#include "view/layout/CardSize.h"

#include <algorithm>

namespace SmartOrientation {

namespace {

constexpr float MIN_GAP = 6;
// Beyond this share of a card's width the spare width goes to the side margins instead of the gaps.
constexpr float MAX_GAP_SHARE = 0.14f;
constexpr float FACE_DOWN_SHARE = 0.12f;
constexpr float FACE_UP_SHARE = 0.26f;
// Portrait has height to spare and narrow cards: the columns fan out further.
constexpr float PORTRAIT_FACE_DOWN_SHARE = 0.16f;
constexpr float PORTRAIT_FACE_UP_SHARE = 0.34f;
constexpr float MIN_FACE_UP_SHARE = 0.04f;
constexpr float MIN_FACE_DOWN_SHARE = 0.03f;
// Part of the foundations' width each further base adds: the eight bases fan out in one strip.
constexpr float FOUNDATION_STEP_SHARE = 0.22f;
constexpr int COLUMNS = 10;

} // namespace

StageLayout ComputeStageLayout(const StageLayoutInput& input) {
    StageLayout layout;
    const HudRoom room = HudRoomFor(input.isVertical);
    const float canvasW = input.canvasSize.x;
    const float canvasH = input.canvasSize.y;
    const float stockFan = 4 * STOCK_GROUP_STEP;

    Platform::Vec2 card = CardSize(input.screenWidth, input.screenHeight, input.isVertical);
    const float widest = (canvasW - (COLUMNS + 1) * MIN_GAP) / COLUMNS;
    if (card.x > widest && widest > 0) {
        card = card * (widest / card.x);
    }
    // The top row, the start of a column (one card and a few fanned ones) and the bands must fit too.
    const float rowExtra = input.isVertical ? 0 : stockFan;
    const float tallest = (canvasH - room.top - room.bottom - 3 * MIN_GAP - rowExtra) / 2.6f;
    if (card.y > tallest && tallest > 0) {
        card = card * (tallest / card.y);
    }
    layout.cardSize = card;

    const float gap = std::min((canvasW - COLUMNS * card.x) / (COLUMNS + 1), card.x * MAX_GAP_SHARE);
    const float pitch = card.x + gap;
    const float left = (canvasW - COLUMNS * card.x - (COLUMNS - 1) * gap) / 2 + card.x / 2;
    const float vgap = std::clamp(gap, 10.0f, 24.0f);

    const float rowTop = canvasH - room.top - vgap;
    const float rowCentre = rowTop - card.y / 2;
    const float tableTop = rowTop - (card.y + rowExtra) - vgap;
    for (int i = 0; i < COLUMNS; ++i) {
        layout.tableau[i] = {left + pitch * static_cast<float>(i), tableTop - card.y / 2};
    }
    const float firstX = layout.tableau.front().x;
    const float lastX = layout.tableau.back().x;

    // The stock sits on the player's hand side, the foundations fan out from the other side.
    const float stockX = input.isLeftHand ? firstX : lastX;
    const float foundationX = input.isLeftHand ? lastX : firstX;
    const float foundationDir = input.isLeftHand ? -1.0f : 1.0f;
    const float foundationStep = card.x * FOUNDATION_STEP_SHARE;
    for (int k = 0; k < 8; ++k) {
        layout.foundations[k] = {foundationX + foundationDir * foundationStep * static_cast<float>(k),
                                 rowCentre};
    }
    if (input.isVertical) {
        layout.stockStep = {input.isLeftHand ? STOCK_GROUP_STEP : -STOCK_GROUP_STEP, 0};
        layout.stock = {stockX, rowCentre};
    } else {
        layout.stockStep = {0, STOCK_GROUP_STEP};
        layout.stock = {stockX, rowCentre - stockFan};
    }

    layout.columnBottom = room.bottom + vgap;
    layout.spacing = input.isVertical
                         ? ColumnSpacing{card.y * PORTRAIT_FACE_DOWN_SHARE, card.y * PORTRAIT_FACE_UP_SHARE}
                         : ColumnSpacing{card.y * FACE_DOWN_SHARE, card.y * FACE_UP_SHARE};
    layout.minFaceUp = card.y * MIN_FACE_UP_SHARE;
    layout.minFaceDown = card.y * MIN_FACE_DOWN_SHARE;
    return layout;
}

ColumnSpacing FitColumn(const StageLayout& layout, float top, float bottom, int faceDownGaps,
                        int faceUpGaps) {
    ColumnSpacing spacing = layout.spacing;
    const float room = top - bottom - layout.cardSize.y;
    const float down = static_cast<float>(faceDownGaps);
    const float up = static_cast<float>(faceUpGaps);
    if (down + up == 0 || down * spacing.faceDown + up * spacing.faceUp <= room) {
        return spacing;
    }
    if (up > 0) {
        const float faceUp = (room - down * spacing.faceDown) / up;
        if (faceUp >= spacing.faceDown) {
            spacing.faceUp = faceUp;
            return spacing;
        }
    }
    // Face-up cards never lie closer than face-down ones: past that point both shrink evenly.
    const float even = room / (down + up);
    spacing.faceDown = std::max(layout.minFaceDown, std::min(spacing.faceDown, even));
    if (up > 0) {
        spacing.faceUp = std::max(layout.minFaceUp, (room - down * spacing.faceDown) / up);
    }
    return spacing;
}

} // namespace SmartOrientation
