/*
 * Checks the table's geometry as plain calculation, with no scene, window or cards. A
 * StageLayoutInput goes through ComputeStageLayout for one layout or ComputeStageLayouts for a
 * list of them with ever smaller cards. FitColumn then spaces a single column within a layout, and
 * ChooseTableStep picks the layout for all ten columns from their loads and the step in use.
 * Canvas y grows upwards, so a column starts at a high y and runs down towards columnBottom.
 */
#include "view/layout/StageLayout.h"

#include "view/layout/CardSize.h"

#include <gtest/gtest.h>

using namespace SmartOrientation;

namespace {

// The canvas size comes first, in layout units, then the window size in pixels; the two need not
// have the same scale. The face style is left at its default, and tests that want large indices
// set it afterwards.
StageLayoutInput Input(float cw, float ch, int sw, int sh, bool vertical, bool leftHand) {
    return {{cw, ch}, sw, sh, vertical, leftHand, {}};
}

// Every card rectangle of a layout: tableau bases, foundations, the five stock groups.
std::vector<Platform::Rect> PileRects(const StageLayout& l) {
    // The order matters to the overlap test, which tells piles apart by index: 0 to 9 are the
    // tableau, 10 to 17 the foundations and 18 to 22 the stock groups.
    std::vector<Platform::Vec2> centres(l.tableau.begin(), l.tableau.end());
    centres.insert(centres.end(), l.foundations.begin(), l.foundations.end());
    for (int g = 0; g < 5; ++g) {
        centres.push_back(l.StockGroup(g));
    }
    std::vector<Platform::Rect> rects;
    for (auto c : centres) {
        // Layouts hold centres, while a Rect holds its lower left corner, hence the half sizes.
        rects.push_back({c.x - l.cardSize.x / 2, c.y - l.cardSize.y / 2, l.cardSize.x, l.cardSize.y});
    }
    return rects;
}

// The comparisons are strict, so piles that merely touch along an edge do not overlap.
bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

// Both sides scale with the longer window side over the shorter, and each has its own minimum. For
// 1920x1080 the ratio is 1.778: the width is 103 * 1.778 = 183.1, above its minimum of 165, while
// the height, 123 * 1.778 = 218.7, is raised to 220. A window of 0x0 must give the minimums and
// not a division by zero.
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
    // The stock fans sideways, away from the window's edge.
    EXPECT_EQ(right.stockStep, (Platform::Vec2{-STOCK_GROUP_STEP, 0}));

    const auto left = ComputeStageLayout(Input(1920, 1080, 1920, 1080, false, true));
    EXPECT_LT(left.stock.x, 1920 / 2);
    EXPECT_GT(left.foundations[0].x, 1920 / 2);
    // The hand setting swaps only what stands beside or above the columns; the columns themselves
    // stay exactly where they were.
    EXPECT_EQ(left.tableau, right.tableau);
}

TEST(StageLayout, PortraitShrinksCardsSoTenColumnsFitAndFansTheStockSideways) {
    const auto right = ComputeStageLayout(Input(1080, 1920, 1080, 1920, true, false));
    // Ten columns share 1080 units, 108 each, so the 125 that CardSize gives here cannot stay.
    // Both sides shrink together, which the ratio below checks.
    EXPECT_LT(right.cardSize.x, 108);
    EXPECT_NEAR(right.cardSize.y / right.cardSize.x, 165.0 / 125.0, 0.001);
    EXPECT_EQ(right.stockStep, (Platform::Vec2{-STOCK_GROUP_STEP, 0}));
    const auto left = ComputeStageLayout(Input(1080, 1920, 1080, 1920, true, true));
    EXPECT_EQ(left.stockStep, (Platform::Vec2{STOCK_GROUP_STEP, 0}));
}

TEST(StageLayout, NoPileOverlapsAnotherOrTheHudBandsInAnyOrientationOrHand) {
    // Some inputs have a canvas and a window of different scale, such as 1920x1440 for a 1024x768
    // window, so a mix-up of units and pixels shows up here.
    const StageLayoutInput inputs[] = {
        Input(1920, 1080, 1920, 1080, false, false), Input(1920, 1080, 1920, 1080, false, true),
        Input(1080, 1920, 1080, 1920, true, false),  Input(1080, 1920, 1080, 1920, true, true),
        Input(2340, 1080, 2340, 1080, false, false), Input(1920, 1440, 1024, 768, false, true),
        Input(1080, 2340, 1080, 2340, true, false),  Input(1920, 885, 2340, 1080, false, false),
    };
    for (const auto& in : inputs) {
      // Smaller steps may place their piles differently, so each step has to pass, not just the
      // first.
      for (const auto& l : ComputeStageLayouts(in)) {
        const auto room = HudRoomFor(in.isVertical);
        const auto rects = PileRects(l);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const auto& r = rects[i];
            EXPECT_GE(r.x, 0) << in.canvasSize.x << " pile " << i;
            EXPECT_LE(r.x + r.width, in.canvasSize.x) << in.canvasSize.x << " pile " << i;
            EXPECT_LE(r.y + r.height, in.canvasSize.y - room.top) << in.canvasSize.x << " pile " << i;
            EXPECT_GE(r.y, l.columnBottom) << in.canvasSize.x << " pile " << i;
            // The foundations fan within their strip and the stock groups within theirs.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // Piles of one strip lie partly over each other on purpose, so pairs within 10 to
                // 17 or from 18 up are skipped. A foundation against a stock group is still
                // checked.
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
}

TEST(FitColumn, KeepsThePreferredSpacingWhileTheColumnFits) {
    const auto l = ComputeStageLayout(Input(1920, 1080, 1920, 1080, false, false));
    // A load is the number of face-down cards, then of face-up ones; an empty column is valid and
    // gets the preferred spacing too.
    for (ColumnLoad load : {ColumnLoad{5, 0}, ColumnLoad{0, 0}, ColumnLoad{4, 2}}) {
        const auto fit = FitColumn(l, 0, load);
        EXPECT_EQ(fit.spacing, l.spacing);
        EXPECT_TRUE(fit.fits);
    }
}

TEST(FitColumn, FaceDownCardsCloseUpFirstAndFaceUpCardsNeverHideTheirIndex) {
    for (bool vertical : {false, true}) {
        for (bool large : {false, true}) {
            StageLayoutInput in = vertical ? Input(1080, 1920, 1080, 1920, true, false)
                                           : Input(1920, 1080, 1920, 1080, false, false);
            in.faceStyle.largeIndex = large;
            const auto l = ComputeStageLayout(in);
            SCOPED_TRACE(std::string(vertical ? "portrait" : "landscape") + (large ? " large" : ""));
            EXPECT_GE(l.spacing.faceUp, l.minFaceUp);
            EXPECT_GT(l.minFaceUp, l.indexDepth);
            // What the distances between cards can use up: from the top edge of the first card
            // down to columnBottom, less one full card height for the last card, which nothing
            // covers.
            const float room = l.tableau[0].y + l.cardSize.y / 2 - l.columnBottom - l.cardSize.y;
            const float down = 5;
            // Just as long as the preferred face-up distance allows with thin face-down edges.
            const int up = static_cast<int>((room - down * l.minFaceDown) / l.spacing.faceUp);
            auto fit = FitColumn(l, 0, {5, up});
            EXPECT_TRUE(fit.fits);
            EXPECT_EQ(fit.spacing.faceUp, l.spacing.faceUp) << "the face-up cards keep their distance";
            EXPECT_LT(fit.spacing.faceDown, l.spacing.faceDown);
            EXPECT_GE(fit.spacing.faceDown, l.minFaceDown);
            // Longer: now the face-up cards close up too, never past their index.
            for (int more = 1; more < 40; ++more) {
                fit = FitColumn(l, 0, {5, up + more});
                const float extent = l.cardSize.y + down * fit.spacing.faceDown + (up + more) * fit.spacing.faceUp;
                EXPECT_LE(extent, room + l.cardSize.y + 0.01f) << more;
                EXPECT_EQ(fit.spacing.faceDown, l.minFaceDown) << more;
                // Past the minimum FitColumn goes on closing the cards so that the column stays
                // within its room, and reports it through fits. A false here is the sign that the
                // table needs smaller cards, not that the spacing is unusable.
                EXPECT_EQ(fit.fits, fit.spacing.faceUp >= l.minFaceUp) << more;
            }
            EXPECT_FALSE(fit.fits) << "forty more cards cannot fit";
        }
    }
}

// The deeper index raises the least face-up distance, so with large faces a column stops fitting
// at fewer cards.
TEST(FitColumn, LargeFacesKeepMoreOfEachCardInView) {
    StageLayoutInput in = Input(1920, 1080, 1920, 1080, false, false);
    const auto plain = ComputeStageLayout(in);
    in.faceStyle.largeIndex = true;
    const auto large = ComputeStageLayout(in);
    EXPECT_GT(large.indexDepth, plain.indexDepth * 1.1f);
    EXPECT_GT(large.minFaceUp, plain.minFaceUp);
}

TEST(TableStep, TheLongestColumnShrinksTheWholeTableAndComesBackOnlyWithRoomToSpare) {
    const auto steps = ComputeStageLayouts(Input(1920, 1080, 1920, 1080, false, false));
    ASSERT_EQ(steps.size(), CARD_STEPS.size());
    for (std::size_t s = 1; s < steps.size(); ++s) {
        EXPECT_LT(steps[s].cardSize.y, steps[s - 1].cardSize.y);
    }
    std::array<ColumnLoad, 10> loads{};
    loads.fill({4, 1});
    EXPECT_EQ(ChooseTableStep(steps, loads, 0), 0);
    // One column grows card by card: the table steps down as soon as it no longer fits, one step at a time.
    int step = 0;
    int grewAt = -1;
    // The step is fed back in on each round because the choice depends on the step in use. The
    // loop ends with grewAt at the first face-up count that no longer fits the largest cards.
    for (int up = 1; up < 30 && step == 0; ++up) {
        loads[3] = {5, up};
        step = ChooseTableStep(steps, loads, step);
        grewAt = up;
    }
    ASSERT_EQ(step, 1);
    EXPECT_FALSE(TableFits(steps[0], loads));
    EXPECT_TRUE(TableFits(steps[1], loads));
    // One card less: it would fit the larger cards again, but the table stays until there is room to spare.
    loads[3] = {5, grewAt - 1};
    // Without this delay a column that gains and loses one card would make the whole table change
    // size each time. Going back takes STEP_BACK_MARGIN cards fewer than the count that just fits.
    EXPECT_EQ(ChooseTableStep(steps, loads, 1), 1);
    loads[3] = {5, grewAt};
    EXPECT_EQ(ChooseTableStep(steps, loads, 1), 1);
    loads[3] = {5, grewAt - 1 - STEP_BACK_MARGIN};
    EXPECT_EQ(ChooseTableStep(steps, loads, 1), 0);
    // Nothing fits: the smallest cards.
    loads[3] = {5, 90};
    // One call may skip steps: it goes from 0 straight to the last.
    EXPECT_EQ(ChooseTableStep(steps, loads, 0), static_cast<int>(steps.size()) - 1);
}

TEST(StageLayout, NarrowLandscapeStepsStandTheStockAndTheFoundationBesideTheColumns) {
    const auto steps = ComputeStageLayouts(Input(1920, 1080, 1920, 1080, false, true));
    EXPECT_FALSE(steps[0].besideColumns) << "the first cards have their row over the columns";
    // The last step has the smallest cards.
    const auto& beside = steps.back();
    ASSERT_TRUE(beside.besideColumns);
    // Stock on the hand side, foundation on the other, both level with the columns' first cards.
    EXPECT_LT(beside.stock.x, beside.tableau[0].x - beside.cardSize.x);
    EXPECT_GT(beside.foundations[0].x, beside.tableau[9].x + beside.cardSize.x);
    const float columnTop = beside.tableau[0].y + beside.cardSize.y / 2;
    // With no row above them the columns gain more than 150 units of height, which is the use of
    // this arrangement.
    EXPECT_GT(columnTop, steps[0].tableau[0].y + steps[0].cardSize.y / 2 + 150) << "the columns start higher";
    EXPECT_LE(columnTop, 1080 - LANDSCAPE_HUD_ROOM.top - DEAL_NAME_BAND);
    EXPECT_GE(beside.StockGroup(0).y - beside.cardSize.y / 2, beside.columnBottom);
    // Every completed run lies in the foundation's one slot.
    for (const auto& f : beside.foundations) {
        EXPECT_EQ(f, beside.foundations[0]);
    }
    // Portrait keeps its row at every step.
    for (const auto& l : ComputeStageLayouts(Input(1080, 1920, 1080, 1920, true, false))) {
        EXPECT_FALSE(l.besideColumns);
    }
}
