#include "view/layout/StageLayout.h"

#include "view/layout/CardSize.h"

#include <algorithm>
#include <cmath>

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
// A face-down edge: a share of the card, never thinner than a few pixels.
constexpr float MIN_FACE_DOWN_SHARE = 0.04f;
constexpr float MIN_FACE_DOWN_PIXELS = 6;
// Room between an index and the edge of the card lying on it.
constexpr float INDEX_ROOM_SHARE = 0.015f;
constexpr float INDEX_ROOM_PIXELS = 2;
constexpr int COLUMNS = 10;

float PixelsPerUnit(const StageLayoutInput& input) {
    if (input.canvasSize.x <= 0 || input.screenWidth <= 0) {
        return 1;
    }
    return static_cast<float>(input.screenWidth) / input.canvasSize.x;
}

// The index depth of faces drawn at the card's pixel size, in canvas units.
float IndexDepth(Platform::Vec2 card, float pixelsPerUnit, Art::FaceStyle style) {
    const int w = std::clamp(static_cast<int>(std::lround(card.x * pixelsPerUnit)), 2, 8192);
    const int h = std::clamp(static_cast<int>(std::lround(card.y * pixelsPerUnit)), 2, 8192);
    const Art::IndexBox box = Art::FaceIndexBox(w, h, style);
    // The face picture is stretched over the card's height.
    return static_cast<float>(box.y + box.height) * card.y / static_cast<float>(h);
}

} // namespace

StageLayout ComputeStageLayout(const StageLayoutInput& input, int step) {
    step = std::clamp(step, 0, static_cast<int>(CARD_STEPS.size()) - 1);
    StageLayout layout;
    layout.step = step;
    const HudRoom room = HudRoomFor(input.isVertical);
    const float canvasW = input.canvasSize.x;
    const float canvasH = input.canvasSize.y;
    const float pixelsPerUnit = PixelsPerUnit(input);

    Platform::Vec2 card = CardSize(input.screenWidth, input.screenHeight, input.isVertical);
    const float widest = (canvasW - (COLUMNS + 1) * MIN_GAP) / COLUMNS;
    if (card.x > widest && widest > 0) {
        card = card * (widest / card.x);
    }
    // The top row, the start of a column (one card and a few fanned ones) and the bands must fit too.
    const float tallest = (canvasH - room.top - room.bottom - 3 * MIN_GAP) / 2.6f;
    if (card.y > tallest && tallest > 0) {
        card = card * (tallest / card.y);
    }
    card = card * CARD_STEPS[static_cast<std::size_t>(step)];
    layout.cardSize = card;

    // Twelve cards across: the stock and the foundation stand beside the ten columns, a double gap away.
    layout.besideColumns = !input.isVertical && canvasW >= 12 * card.x + 15 * MIN_GAP;
    float gap = 0;
    float left = 0;
    if (layout.besideColumns) {
        gap = std::min((canvasW - 12 * card.x) / 15, card.x * MAX_GAP_SHARE);
        left = (canvasW - 12 * card.x - 13 * gap) / 2 + card.x / 2 + card.x + 2 * gap;
    } else {
        gap = std::min((canvasW - COLUMNS * card.x) / (COLUMNS + 1), card.x * MAX_GAP_SHARE);
        left = (canvasW - COLUMNS * card.x - (COLUMNS - 1) * gap) / 2 + card.x / 2;
    }
    const float pitch = card.x + gap;
    const float vgap = std::clamp(gap, 10.0f, 24.0f);

    const float rowTop = canvasH - room.top - vgap;
    const float rowCentre = rowTop - card.y / 2;
    const float tableTop = layout.besideColumns ? canvasH - room.top - DEAL_NAME_BAND - vgap
                                                : rowTop - card.y - vgap;
    for (int i = 0; i < COLUMNS; ++i) {
        layout.tableau[i] = {left + pitch * static_cast<float>(i), tableTop - card.y / 2};
    }
    const float firstX = layout.tableau.front().x;
    const float lastX = layout.tableau.back().x;
    const float besideOffset = layout.besideColumns ? card.x + 2 * gap : 0;

    // The stock sits on the player's hand side, the foundation on the other side.
    const float stockX = input.isLeftHand ? firstX - besideOffset : lastX + besideOffset;
    const float foundationX = input.isLeftHand ? lastX + besideOffset : firstX - besideOffset;
    layout.foundations.fill({foundationX, rowCentre});
    if (layout.besideColumns) {
        // Downwards from level with the foundation, where its place mark shows once the stock is dealt.
        layout.stockStep = {0, -STOCK_GROUP_STEP};
        layout.stock = {stockX, rowCentre};
    } else {
        // Sideways, away from the window's edge.
        layout.stockStep = {input.isLeftHand ? STOCK_GROUP_STEP : -STOCK_GROUP_STEP, 0};
        layout.stock = {stockX, rowCentre};
    }

    layout.columnBottom = room.bottom + vgap;
    layout.indexDepth = IndexDepth(card, pixelsPerUnit, input.faceStyle);
    layout.minFaceUp = layout.indexDepth + std::max(card.y * INDEX_ROOM_SHARE, INDEX_ROOM_PIXELS / pixelsPerUnit);
    const ColumnSpacing preferred = input.isVertical
                                        ? ColumnSpacing{card.y * PORTRAIT_FACE_DOWN_SHARE, card.y * PORTRAIT_FACE_UP_SHARE}
                                        : ColumnSpacing{card.y * FACE_DOWN_SHARE, card.y * FACE_UP_SHARE};
    layout.spacing = {preferred.faceDown, std::max(preferred.faceUp, layout.minFaceUp)};
    layout.minFaceDown =
        std::min(preferred.faceDown, std::max(card.y * MIN_FACE_DOWN_SHARE, MIN_FACE_DOWN_PIXELS / pixelsPerUnit));
    return layout;
}

std::vector<StageLayout> ComputeStageLayouts(const StageLayoutInput& input) {
    std::vector<StageLayout> steps;
    for (std::size_t k = 0; k < CARD_STEPS.size(); ++k) {
        steps.push_back(ComputeStageLayout(input, static_cast<int>(k)));
    }
    return steps;
}

ColumnFit FitColumn(const StageLayout& layout, int column, ColumnLoad load) {
    ColumnFit fit{layout.spacing, true};
    ColumnSpacing& spacing = fit.spacing;
    const float top = layout.tableau[static_cast<std::size_t>(column)].y + layout.cardSize.y / 2;
    const float room = top - layout.columnBottom - layout.cardSize.y;
    const float down = static_cast<float>(load.faceDown);
    const float up = static_cast<float>(load.faceUp);
    if (down * spacing.faceDown + up * spacing.faceUp <= room) {
        return fit;
    }
    // The face-down cards first: their faces say nothing.
    if (down > 0) {
        spacing.faceDown = std::max(layout.minFaceDown, (room - up * spacing.faceUp) / down);
    }
    if (down * spacing.faceDown + up * spacing.faceUp <= room) {
        return fit;
    }
    if (up == 0) {
        // Face-down cards alone never run this long; should they, they close up to fit.
        spacing.faceDown = std::max(room / down, 0.0f);
        fit.fits = false;
        return fit;
    }
    // Then the face-up ones, down to their whole index; below that only when nothing else is left.
    const float faceUp = (room - down * spacing.faceDown) / up;
    fit.fits = faceUp >= layout.minFaceUp;
    spacing.faceUp = fit.fits ? faceUp : std::max(faceUp, 0.0f);
    return fit;
}

bool TableFits(const StageLayout& layout, const std::array<ColumnLoad, 10>& loads, int extraFaceUp) {
    for (int c = 0; c < COLUMNS; ++c) {
        ColumnLoad load = loads[static_cast<std::size_t>(c)];
        load.faceUp += extraFaceUp;
        if (!FitColumn(layout, c, load).fits) {
            return false;
        }
    }
    return true;
}

int ChooseTableStep(const std::vector<StageLayout>& steps, const std::array<ColumnLoad, 10>& loads, int current) {
    const int count = static_cast<int>(steps.size());
    for (int s = 0; s < count; ++s) {
        if (TableFits(steps[static_cast<std::size_t>(s)], loads, s < current ? STEP_BACK_MARGIN : 0)) {
            return s;
        }
    }
    return std::max(count - 1, 0);
}

} // namespace SmartOrientation
