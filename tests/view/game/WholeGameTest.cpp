#include "engine/solver/Solver.h"
#include "view/fixture/TableFixture.h"

using ViewTest::Table;

namespace {

using SolitaireEngine::Model::State;

bool AnyColumnEmpty(const SolitaireEngine::Solitaire& engine) {
    const auto& columns = engine.GetData().Holder();
    return std::any_of(columns.begin(), columns.end(), [](const auto& c) { return c.IsEmpty(); });
}

} // namespace

// Plays a whole one-suit deal to the win with the solver's steps, every step a real drag or tap. On
// the way it checks a stock tap that is refused while a column is empty and an undone run removal.
TEST(TableWholeGame, TheSolversSolutionPlayedByPointerWinsWithTheCheckSilent) {
    Table t(960, 540, 3);
    t.NewGame();
    SolitaireEngine::Solver solver(t.Engine().GetData(), false, false);
    ASSERT_TRUE(solver.SolveAndBuild());
    const auto steps = solver.GetSolution();
    ASSERT_FALSE(steps.empty());

    bool checkedRefusal = false;
    bool checkedRunUndo = false;
    for (const auto& step : steps) {
        const int rowsBefore = t.Engine().GetData().DealtRowCount();
        if (step.Action() == State::ShiftDeckOnece) {
            t.TapStock();
        } else {
            ASSERT_EQ(step.Action(), State::Move);
            t.DragCardOnto(step.IdFrom(), step.IdTo());
        }
        t.Settle();
        ASSERT_EQ(t.View().MismatchCount(), 0) << "after step " << step.IdFrom() << " -> " << step.IdTo();
        // However long a column grows, its last card stays above the HUD's bottom band.
        for (const CardItem* base : t.View().GetTableuStacks()) {
            const CardItem* last = const_cast<CardItem*>(base)->getChildestCard();
            ASSERT_GE(last->WorldPosition().y - last->Size().y / 2, t.View().Layout().columnBottom - 0.5f);
        }
        // Each step took: the row was dealt, or the card lies on its target (or left with a completed run).
        if (step.Action() == State::ShiftDeckOnece) {
            ASSERT_EQ(t.Engine().GetData().DealtRowCount(), rowsBefore + 1);
        } else {
            const bool onTarget = t.Engine().GetParentID(step.IdFrom()) == step.IdTo();
            ASSERT_TRUE(onTarget || t.Engine().IsIdInThronOrThronBase(step.IdFrom()))
                << step.IdFrom() << " -> " << step.IdTo();
        }

        if (!checkedRefusal && AnyColumnEmpty(t.Engine()) && t.View().CurrentStockIndex() >= 0) {
            const int notices = t.hud.notifications;
            const int group = t.View().CurrentStockIndex();
            t.TapStock();
            t.Settle();
            EXPECT_EQ(t.hud.notifications, notices + 1);
            EXPECT_EQ(t.View().CurrentStockIndex(), group);
            checkedRefusal = true;
        }
        if (!checkedRunUndo && t.Engine().GetData().FoundationCount() == 1) {
            const auto& foundation = t.Engine().GetData().Thron()[0];
            ASSERT_EQ(foundation.element.size(), 13u);
            const int king = foundation.element.front().id;
            EXPECT_EQ(t.Card(king).getRootCard(), t.View().GetFoundationStacks()[0]);
            t.manager->OnUndoPressed();
            t.Settle();
            EXPECT_EQ(t.Engine().GetData().FoundationCount(), 0);
            EXPECT_NE(t.Card(king).getRootCard(), t.View().GetFoundationStacks()[0]);
            EXPECT_EQ(t.View().MismatchCount(), 0);
            checkedRunUndo = true;
            // The rebuilt run stays until the next action, and the solution's next step may need its
            // column: the step that completed it is undone and played again, and the run leaves again.
            t.manager->OnUndoPressed();
            t.Settle();
            if (step.Action() == State::ShiftDeckOnece) {
                t.TapStock();
            } else {
                t.DragCardOnto(step.IdFrom(), step.IdTo());
            }
            t.Settle();
            ASSERT_EQ(t.Engine().GetData().FoundationCount(), 1);
        }
    }
    t.Settle();
    EXPECT_TRUE(checkedRefusal);
    EXPECT_TRUE(checkedRunUndo);
    EXPECT_TRUE(t.Engine().IsComplete());
    for (const CardItem* base : t.View().GetFoundationStacks()) {
        int cards = 0;
        for (const auto& child : base->Children()) {
            cards += dynamic_cast<const CardItem*>(child.get()) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(cards, 13);
    }
    EXPECT_EQ(t.View().MismatchCount(), 0);
    EXPECT_GT(t.View().CheckCount(), static_cast<int>(steps.size()));
}
