/*
 * Checks three pieces of table logic on plain data: the schedule of the opening deal, the ranking
 * of columns near a dropped card, and the comparison of where the view and the engine have each
 * card. Nothing here needs a scene, so the cases can sit exactly on a limit.
 */
#include "view/check/CardPlace.h"
#include "view/deal/DealSchedule.h"
#include "view/touch/DropTargeting.h"

#include <gtest/gtest.h>

namespace {

// Ten column tops with ids 100 to 109, 200 apart in x and all at y 500, so distances can be worked
// out by hand.
std::array<DropTarget, 10> Tops() {
    std::array<DropTarget, 10> tops;
    for (int i = 0; i < 10; ++i) {
        tops[i] = {100 + i, {200.0f * static_cast<float>(i), 500}};
    }
    return tops;
}

} // namespace

TEST(DealSchedule, OpeningDealFillsSixRowsThenFiveStockGroups) {
    const auto& lines = DealSchedule::OpeningDeal();
    ASSERT_EQ(lines.size(), 11u);
    int tableau[10] = {};
    int faceUp[10] = {};
    int stock = 0;
    // Below any real delay, so the first line may start at 0 while later ones must start strictly
    // after the line before.
    double lastDelay = -1;
    for (const auto& line : lines) {
        EXPECT_GT(line.startDelay, lastDelay);
        lastDelay = line.startDelay;
        ASSERT_EQ(line.grid.size(), 1u);
        ASSERT_EQ(line.grid[0].size(), 10u);
        EXPECT_EQ(line.useStockStack, line.useWaitTimeInLoop);
        for (int c = 0; c < 10; ++c) {
            const auto& cell = line.grid[0][c];
            if (!DealSchedule::DealsCard(cell)) {
                continue;
            }
            if (line.useStockStack) {
                EXPECT_FALSE(DealSchedule::DealsFaceUp(cell));
                ++stock;
            } else {
                // Checked before the card is counted: once a column has its open card nothing more
                // may be dealt onto it, so the open card is the last.
                EXPECT_EQ(faceUp[c], 0) << "a card dealt onto an open one in column " << c;
                ++tableau[c];
                faceUp[c] += DealSchedule::DealsFaceUp(cell);
            }
        }
    }
    for (int c = 0; c < 10; ++c) {
        // 4 * 6 + 6 * 5 makes 54 tableau cards, which with the 50 in the stock are the 104 of the
        // game.
        EXPECT_EQ(tableau[c], c < 4 ? 6 : 5) << c;
        EXPECT_EQ(faceUp[c], 1) << c;
    }
    EXPECT_EQ(stock, 50);
    // A tableau row deals ten cards 0.01 s apart; it must be done before the next row starts.
    EXPECT_LT(10 * DealSchedule::CARD_PAUSE, lines[1].startDelay - lines[0].startDelay);
}

TEST(DealSchedule, ABlankCellDealsNothing) {
    EXPECT_FALSE(DealSchedule::DealsCard(" "));
    EXPECT_FALSE(DealSchedule::DealsCard(""));
    EXPECT_TRUE(DealSchedule::DealsCard("0"));
    EXPECT_TRUE(DealSchedule::DealsFaceUp("1"));
    EXPECT_EQ(DealSchedule::Row("1")[0], std::vector<std::string>(10, "1"));
}

TEST(RankDropTargets, ListsColumnsWithinTheRadiusNearestFirstWithoutTheSourceColumn) {
    const auto tops = Tops();
    struct Case {
        const char* what;
        Platform::Vec2 dropped;
        int source;
        std::vector<int> expected;
    } cases[] = {
        {"midway between two, nearer first", {250, 500}, -1, {101, 102}},
        {"far from every column", {900, 2000}, -1, {}},
        {"dropped back on its own column", {420, 500}, 2, {103}},
        {"exactly at the radius is out", {0, 700}, -1, {}},
        {"equal distances keep column order", {300, 500}, -1, {101, 102}},
    };
    // The radius is 200. A drop at x 250 is 50 from column 1 and 150 from column 2, with columns 0
    // and 3 out of reach. A drop at x 420 is nearest to column 2, but that is its source, so only
    // column 3, at 180, is left.
    for (const auto& c : cases) {
        EXPECT_EQ(RankDropTargets(tops, c.source, c.dropped, 200), c.expected) << c.what;
    }
}

TEST(CompareCardPlaces, ReportsEveryDisagreementWithBothSides) {
    const CardPlace a{1, -109, 0, false, "Five", "Clubs"};
    const CardPlace b{2, -109, 1, true, "Six", "Spades"};
    // Cards are matched by id, so the order of the two lists makes no difference.
    EXPECT_TRUE(CompareCardPlaces({a, b}, {b, a}).empty());

    CardPlace moved = b;
    moved.pile = -110;
    CardPlace turned = a;
    turned.isOpen = true;
    const auto lines =
        CompareCardPlaces({a, b}, {turned, moved, CardPlace{3, -200, 0, false, "Ace", "Heart"}});
    // The view's list comes first and the engine's second. Cards 1 and 2 differ, and card 3 is
    // known only to the engine.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "card 1: view pile -109 index 0 down Five of Clubs, engine pile -109 index 0 up Five of Clubs");
    EXPECT_NE(lines[1].find("engine pile -110"), std::string::npos);
    EXPECT_NE(lines[2].find("view has no such card"), std::string::npos);
}
