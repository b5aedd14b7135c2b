/*
 * Checks the arithmetic that places and sizes the piles, as plain function calls with no scene.
 * CardSize gives the size the formula wants, ComputeStageLayout turns canvas, window, orientation
 * and hand into pile centres, and FitColumn then spaces the cards of one column within that
 * layout. Canvas y grows upwards, so a column runs from its top edge down towards columnBottom.
 */
#include "view/layout/StageLayout.h"

#include "view/layout/CardSize.h"

#include <gtest/gtest.h>

using namespace SmartOrientation;

namespace {

// The canvas size comes first, in canvas units, then the window size in pixels. The two can
// differ, as with a 1920x1440 canvas in a 1024x768 window.
StageLayoutInput Input(float cw, float ch, int sw, int sh, bool vertical, bool leftHand) {
    return {{cw, ch}, sw, sh, vertical, leftHand};
}

// Every card rectangle of a layout: tableau bases, foundations, the five stock groups.
std::vector<Platform::Rect> PileRects(const StageLayout& l) {
    // The order is relied on by the overlap test: indexes 0 to 9 are the tableau, 10 to 17 the
    // foundations and 18 to 22 the stock groups.
    std::vector<Platform::Vec2> centres(l.tableau.begin(), l.tableau.end());
    centres.insert(centres.end(), l.foundations.begin(), l.foundations.end());
    for (int g = 0; g < 5; ++g) {
        centres.push_back(l.StockGroup(g));
    }
    std::vector<Platform::Rect> rects;
    for (auto c : centres) {
        // Layout points are centres, while a Rect starts at its lower left corner.
        rects.push_back({c.x - l.cardSize.x / 2, c.y - l.cardSize.y / 2, l.cardSize.x, l.cardSize.y});
    }
    return rects;
}

bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    // Strict comparisons: piles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

TEST(CardSize, FollowsTheScreenAspectWithMinimums) {
    struct Case {
        int w, h;
        bool vertical;
        float width, height;
    } cases[] = {
        {1920, 1080, false, 103 * 1920.f / 1080, 220}, // 218.7 is below the minimum height
        {1080, 1920, true, 125, 165},                  // both formula values below the minimums
        {2340, 1080, false, 103 * 2340.f / 1080, 123 * 2340.f / 1080},
        {1024, 1024, false, 165, 220},
        {1080, 2600, true, 60 * 2600.f / 1080, 80 * 2600.f / 1080},
        {0, 0, false, 165, 220},
    };
    // Width and height are raised to their minimums separately. At 1920x1080 the width stays at
    // 183.1 while the height goes from 218.7 to 220, so the shape of the card may change slightly.
    // A 0x0 window must give the plain minimums and not the result of a division by zero.
    for (const auto& c : cases) {
        const auto size = CardSize(c.w, c.h, c.vertical);
        EXPECT_NEAR(size.x, c.width, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(size.y, c.height, 0.01) << c.w << "x" << c.h;
    }
}

TEST(StageLayout, LandscapeKeepsTheFormulaSizeAndPutsTheStockOnTheHandSide) {
    const auto right = ComputeStageLayout(Input(1920, 1080, 1920, 1080, false, false));
    EXPECT_NEAR(right.cardSize.x, 183.1, 0.1);
    EXPECT_NEAR(right.cardSize.y, 220, 0.01);
    EXPECT_GT(right.stock.x, 1920 / 2);
    EXPECT_LT(right.foundations[0].x, 1920 / 2);
    EXPECT_EQ(right.stockStep, (Platform::Vec2{0, STOCK_GROUP_STEP}));

    const auto left = ComputeStageLayout(Input(1920, 1080, 1920, 1080, false, true));
    EXPECT_LT(left.stock.x, 1920 / 2);
    EXPECT_GT(left.foundations[0].x, 1920 / 2);
    // The hand swaps only the sides. The columns stay exactly where they are, so this is an exact
    // comparison.
    EXPECT_EQ(left.tableau, right.tableau);
}

TEST(StageLayout, PortraitShrinksCardsSoTenColumnsFitAndFansTheStockSideways) {
    const auto right = ComputeStageLayout(Input(1080, 1920, 1080, 1920, true, false));
    // Ten columns on a 1080 wide canvas have 108 each, less than the formula's minimum width of
    // 125. The cards shrink below that minimum but keep its 125 to 165 shape.
    EXPECT_LT(right.cardSize.x, 108);
    EXPECT_NEAR(right.cardSize.y / right.cardSize.x, 165.0 / 125.0, 0.001);
    // The stock fans from the hand's edge towards the middle, so the sign of the step changes with
    // the hand.
    EXPECT_EQ(right.stockStep, (Platform::Vec2{-STOCK_GROUP_STEP, 0}));
    const auto left = ComputeStageLayout(Input(1080, 1920, 1080, 1920, true, true));
    EXPECT_EQ(left.stockStep, (Platform::Vec2{STOCK_GROUP_STEP, 0}));
}

TEST(StageLayout, NoPileOverlapsAnotherOrTheHudBandsInAnyOrientationOrHand) {
    const StageLayoutInput inputs[] = {
        Input(1920, 1080, 1920, 1080, false, false), Input(1920, 1080, 1920, 1080, false, true),
        Input(1080, 1920, 1080, 1920, true, false),  Input(1080, 1920, 1080, 1920, true, true),
        Input(2340, 1080, 2340, 1080, false, false), Input(1920, 1440, 1024, 768, false, true),
        Input(1080, 2340, 1080, 2340, true, false),  Input(1920, 885, 2340, 1080, false, false),
    };
    for (const auto& in : inputs) {
        const auto l = ComputeStageLayout(in);
        const auto room = HudRoomFor(in.isVertical);
        const auto rects = PileRects(l);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const auto& r = rects[i];
            EXPECT_GE(r.x, 0) << in.canvasSize.x << " pile " << i;
            EXPECT_LE(r.x + r.width, in.canvasSize.x) << in.canvasSize.x << " pile " << i;
            // y + height is the upper edge, which must stay below the top band, while y itself is
            // the lower edge and must not go under columnBottom.
            EXPECT_LE(r.y + r.height, in.canvasSize.y - room.top) << in.canvasSize.x << " pile " << i;
            EXPECT_GE(r.y, l.columnBottom) << in.canvasSize.x << " pile " << i;
            // The foundations fan within their strip and the stock groups within theirs.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // Piles of the same strip may overlap because they are fanned. Pairs from
                // different strips, and pairs of tableau columns, must be clear of each other.
                const bool sameStrip = (i >= 10 && i < 18 && j >= 10 && j < 18) || (i >= 18 && j >= 18);
                if (!sameStrip) {
                    EXPECT_FALSE(Overlap(r, rects[j]))
                        << in.canvasSize.x << "x" << in.canvasSize.y << " piles " << i << " and " << j;
                }
            }
        }
        EXPECT_GE(l.columnBottom, room.bottom);
    }
}

TEST(FitColumn, KeepsThePreferredSpacingWhileTheColumnFits) {
    const auto l = ComputeStageLayout(Input(1920, 1080, 1920, 1080, false, false));
    // The column is measured from the upper edge of its base card, half a card above the centre.
    const float top = l.tableau[0].y + l.cardSize.y / 2;
    EXPECT_EQ(FitColumn(l, top, l.columnBottom, 5, 0), l.spacing);
    // A column without cards gets the preferred spacing too.
    EXPECT_EQ(FitColumn(l, top, l.columnBottom, 0, 0), l.spacing);
}

TEST(FitColumn, ALongColumnShrinksItsFaceUpSpacingToStayAboveTheBottom) {
    const auto l = ComputeStageLayout(Input(1920, 1080, 1920, 1080, false, false));
    const float top = l.tableau[0].y + l.cardSize.y / 2;
    struct Case {
        int down, up;
    } cases[] = {{5, 12}, {4, 18}, {0, 24}, {5, 30}};
    for (const auto& c : cases) {
        const auto s = FitColumn(l, top, l.columnBottom, c.down, c.up);
        // One full card height plus one gap for every card laid on the base, which is where the
        // lower edge of the last card comes to lie.
        const float extent = l.cardSize.y + c.down * s.faceDown + c.up * s.faceUp;
        EXPECT_LE(extent, top - l.columnBottom + 0.01f) << c.down << " " << c.up;
        EXPECT_LT(s.faceUp, l.spacing.faceUp);
        // Face-up cards may be squeezed only down to the face-down gap; the 0.001 allows for float
        // rounding.
        EXPECT_GE(s.faceUp + 0.001f, s.faceDown);
    }
}
