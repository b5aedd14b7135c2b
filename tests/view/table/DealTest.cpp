/*
 * Checks a dealt table against the engine behind it: the first deal, a restart and a new game.
 * Each test deals through the manager, lets the table settle, and then compares the ids in the
 * view with the engine's starting cards. The order matters, because cards are still in flight
 * until Settle has run.
 */
#include "view/fixture/TableFixture.h"
#include "view/stock/CardItemsDeck.h"

using ViewTest::Table;

namespace {

int FaceUpCount(const std::vector<CardItem*>& cards) {
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [](const CardItem* c) { return c->isOppened; }));
}

} // namespace

TEST(TableDeal, LaysOutFiftyFourTableauCardsAndFiveStockGroupsAsTheEngineDealt) {
    Table t;
    t.NewGame();
    auto& view = t.View();
    const auto& starting = t.Engine().GetStartingCards();
    for (int column = 0; column < 10; ++column) {
        const auto cards = view.GetTableuStacks()[column]->getChildCardsList();
        ASSERT_EQ(cards.size(), column < 4 ? 6u : 5u) << column;
        EXPECT_EQ(FaceUpCount(cards), 1) << column;
        EXPECT_TRUE(cards.back()->isOppened);
        // Engine column i holds starting cards i, 10 + i, ... in dealing order.
        for (std::size_t row = 0; row < cards.size(); ++row) {
            // Row 2 of column 3, for instance, is starting card 23. Only the first four columns
            // have a row 5, which ends at card 53.
            EXPECT_EQ(cards[row]->Id, starting[row * 10 + column].id) << column << " " << row;
        }
    }
    for (int group = 0; group < 5; ++group) {
        const auto cards = view.GetStockStacks()[group]->getChildCardsList();
        ASSERT_EQ(cards.size(), 10u) << group;
        EXPECT_EQ(FaceUpCount(cards), 0);
        for (const CardItem* c : cards) {
            EXPECT_EQ(c->slot, group);
        }
    }
    // Groups are used from index 4 downwards, so 4 means that no row has been dealt yet.
    EXPECT_EQ(view.CurrentStockIndex(), 4);
    EXPECT_TRUE(view.LastMismatches().empty());
    // Without this, a count of 0 mismatches could simply mean that no check had run.
    EXPECT_GT(view.CheckCount(), 0);
    EXPECT_EQ(view.MismatchCount(), 0);
}

TEST(TableDeal, CardsTakeTheLandscapeCardSizeAndSitOnTheirColumns) {
    Table t;
    t.NewGame();
    CardItem& top = t.Card(t.ColumnIds(0).back());
    // 103 * 1920 / 1080 = 183.1, while the height is held at its minimum of 220.
    EXPECT_NEAR(top.Size().x, 183.1, 0.1);
    EXPECT_NEAR(top.Size().y, 220, 0.01);
    EXPECT_NEAR(top.WorldPosition().x, t.View().GetTableuStacks()[0]->WorldPosition().x, 0.01);
    EXPECT_LT(top.WorldPosition().y, t.View().GetTableuStacks()[0]->WorldPosition().y);
}

TEST(TableDeal, RestartDealsTheSameCardsAgain) {
    Table t;
    t.NewGame();
    std::vector<std::vector<int>> before;
    for (int c = 0; c < 10; ++c) {
        before.push_back(t.ColumnIds(c));
    }
    // A row is dealt first so that the restart has something to take back: the columns must return
    // to their old ids and the stock index from 3 to 4.
    t.TapStock();
    t.Settle();
    ASSERT_EQ(t.View().CurrentStockIndex(), 3);
    t.manager->OnRestartPressed();
    t.Settle();
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(t.ColumnIds(c), before[c]) << c;
    }
    EXPECT_EQ(t.View().CurrentStockIndex(), 4);
    EXPECT_EQ(t.View().MismatchCount(), 0);
}

TEST(TableDeal, ANewGameReplacesTheCardItemsAndDealsTheNewCards) {
    Table t;
    t.NewGame();
    // The old items are kept as addresses to compare with and are not read again after the new
    // game has begun.
    std::vector<const CardItem*> oldItems(t.View().CardItems().begin(), t.View().CardItems().end());
    t.manager->OnNewGamePressed();
    t.app.Step(2);
    t.Settle();
    const auto& items = t.View().CardItems();
    ASSERT_EQ(items.size(), 104u);
    for (const CardItem* item : items) {
        EXPECT_EQ(std::find(oldItems.begin(), oldItems.end(), item), oldItems.end());
    }
    // Counts every CardItem under the root, not just those the view lists, so old cards left in
    // the scene would show up here. 5, 8 and 10 are the stock, foundation and tableau bases.
    EXPECT_EQ(t.app.Root().FindAllByType<CardItem>().size(), 104u + 5 + 8 + 10 + 2 + 1);
    const auto& starting = t.Engine().GetStartingCards();
    for (int column = 0; column < 10; ++column) {
        // The first row of the deal is starting cards 0 to 9, one for each column.
        EXPECT_EQ(t.ColumnIds(column).front(), starting[static_cast<std::size_t>(column)].id);
    }
    EXPECT_EQ(t.View().MismatchCount(), 0);
}
