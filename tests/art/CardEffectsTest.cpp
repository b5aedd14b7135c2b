/*
 * Renders the card effects, pile bases and medals at fixed sizes and probes single pixels or
 * counts pixels in rectangles, with no stored pictures to compare against. At and Count from
 * Pixels.h do the reading and turn premultiplied colours back into straight ones. The glow, blink
 * and shadow tests assert the bitmap size before reading pixels, since At does no bounds check and
 * a wrong size would send it outside the bitmap. Bad sizes and values outside an enum must end in
 * std::invalid_argument.
 */
#include "art/CardEffects.h"

#include "Pixels.h"
#include "art/Medal.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using namespace ArtTest;

TEST(SelectionGlow, SurroundsTheCardAndLeavesItsMiddleClear) {
    const int w = 183;
    const int h = 220;
    // The glow bitmap extends m pixels beyond the card on each side, so card pixel (x, y) lies at
    // (m + x, m + y). Just outside the card is therefore m - 2 on the left and m + w + 1 on the
    // right.
    const int m = Art::GlowMargin(w, h);
    ASSERT_GT(m, 0);
    const Art::Bitmap glow = Art::RenderSelectionGlow(w, h);
    ASSERT_EQ(glow.width, w + 2 * m);
    ASSERT_EQ(glow.height, h + 2 * m);
    // Visible just outside each edge, fading out towards the bitmap's border.
    EXPECT_GT(At(glow, m + w / 2, m - 2).a, 60);
    EXPECT_GT(At(glow, m - 2, m + h / 2).a, 60);
    EXPECT_GT(At(glow, m + w + 1, m + h / 2).a, 60);
    EXPECT_LT(At(glow, m + w / 2, 0).a, At(glow, m + w / 2, m - 2).a);
    // A bright rim on the card's edge, nothing over its face.
    EXPECT_GT(At(glow, m + w / 2, m + 1).a, 200);
    // Insetting by 12 skips the rim. Count excludes its upper bounds, so card columns 12 to 170
    // and rows 12 to 207 must be fully transparent.
    EXPECT_EQ(Count(glow, m + 12, m + 12, m + w - 12, m + h - 12, [](Rgba c) { return c.a > 0; }), 0);
}

TEST(HintBlink, IsACardSizedVeilWithABrighterRim) {
    const Art::Bitmap blink = Art::RenderHintBlink(125, 165);
    ASSERT_EQ(blink.width, 125);
    ASSERT_EQ(blink.height, 165);
    const int middle = At(blink, 62, 82).a;
    EXPECT_GT(middle, 20);
    EXPECT_LT(middle, 160);
    EXPECT_GT(At(blink, 62, 1).a, middle + 60);
    EXPECT_EQ(At(blink, 0, 0).a, 0); // rounded corner
}

TEST(CardEffects, BadCardSizesAreRefused) {
    EXPECT_THROW(Art::RenderSelectionGlow(0, 100), std::invalid_argument);
    EXPECT_THROW(Art::RenderHintBlink(100, -1), std::invalid_argument);
    EXPECT_THROW(Art::GlowMargin(-3, 100), std::invalid_argument);
}

TEST(CardShadow, IsDarkUnderTheCardAndFadesToNothingAtItsBorder) {
    const int m = Art::ShadowMargin(125, 165);
    const Art::Bitmap shadow = Art::RenderCardShadow(125, 165);
    ASSERT_EQ(shadow.width, 125 + 2 * m);
    ASSERT_EQ(shadow.height, 165 + 2 * m);
    const Rgba middle = At(shadow, shadow.width / 2, shadow.height / 2);
    EXPECT_GT(middle.a, 80);
    // At returns black for a fully transparent pixel, so it is the alpha check above that gives
    // this darkness check its meaning.
    EXPECT_LT(middle.r + middle.g + middle.b, 10);
    EXPECT_EQ(At(shadow, shadow.width / 2, 0).a, 0);
    EXPECT_EQ(At(shadow, 0, shadow.height / 2).a, 0);
    EXPECT_GT(At(shadow, m, shadow.height / 2).a, 0);
}

TEST(PileBase, MarksDifferAndLeaveTheFeltVisible) {
    const Art::Bitmap empty = Art::RenderPileBase(Art::PileMark::Empty, 125, 165);
    const Art::Bitmap foundation = Art::RenderPileBase(Art::PileMark::Foundation, 125, 165);
    const Art::Bitmap stock = Art::RenderPileBase(Art::PileMark::Stock, 125, 165);
    EXPECT_NE(empty.pixels, foundation.pixels);
    EXPECT_NE(empty.pixels, stock.pixels);
    EXPECT_NE(foundation.pixels, stock.pixels);
    for (const auto* b : {&empty, &foundation, &stock}) {
        EXPECT_EQ(b->width, 125);
        EXPECT_EQ(b->height, 165);
        EXPECT_EQ(Count(*b, 0, 0, 125, 165, [](Rgba c) { return c.a > 200; }), 0);
        EXPECT_GT(At(*b, 62, 1).a, At(*b, 30, 30).a); // outline brighter than the inside
    }
    EXPECT_THROW(Art::RenderPileBase(static_cast<Art::PileMark>(3), 125, 165), std::invalid_argument);
    EXPECT_THROW(Art::RenderCardShadow(0, 165), std::invalid_argument);
}

TEST(Medal, EachKindIsDistinctAndSized) {
    std::vector<Art::Bitmap> medals;
    // -1 is a month outside the tournament.
    for (int medal = -1; medal <= 3; ++medal) {
        // The loop starts at -1, so medal n is stored at index n + 1. The gold and silver lookups
        // below rely on that.
        medals.push_back(Art::RenderMedal(medal, 64));
        EXPECT_EQ(medals.back().width, 64);
        EXPECT_EQ(medals.back().height, 64);
        EXPECT_GT(Count(medals.back(), 0, 0, 64, 64, [](Rgba c) { return c.a > 128; }), 100) << medal;
    }
    for (std::size_t i = 0; i < medals.size(); ++i) {
        for (std::size_t j = i + 1; j < medals.size(); ++j) {
            EXPECT_NE(medals[i].pixels, medals[j].pixels) << i << " " << j;
        }
    }
    // Gold reads warmer than silver.
    const Rgba gold = At(medals[4], 32, 32);
    const Rgba silver = At(medals[3], 32, 32);
    EXPECT_GT(gold.r - gold.b, silver.r - silver.b + 40);
    // 4 and -2 are the first values on either side of the accepted range -1 to 3.
    EXPECT_THROW(Art::RenderMedal(4, 64), std::invalid_argument);
    EXPECT_THROW(Art::RenderMedal(-2, 64), std::invalid_argument);
    EXPECT_THROW(Art::RenderMedal(1, 0), std::invalid_argument);
}

} // namespace
