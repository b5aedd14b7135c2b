#include "engine/solver/Solver.h"
#include "view/fixture/TableFixture.h"

#include <memory>
#include <optional>
#include <vector>

using SolitaireEngine::Model::ContractCommand;
using ViewTest::Table;

namespace {

class FinishedJob : public ISolveJob {
public:
    FinishedJob(std::optional<std::vector<ContractCommand>> result_,
                SolitaireEngine::Solving::SolverOutcome outcome_)
        : result(std::move(result_)), outcome(outcome_) {}
    bool IsDone() const override { return true; }
    std::optional<std::vector<ContractCommand>> TakeResult() override { return std::move(result); }
    void Cancel() override {}
    SolitaireEngine::Solving::SolverOutcome Outcome() const override { return outcome; }

private:
    std::optional<std::vector<ContractCommand>> result;
    SolitaireEngine::Solving::SolverOutcome outcome;
};

// Answers every solve at once with the engine's own search, so a deal's solution is ready on its first
// frame.
class ImmediateSolver : public ISolverService {
public:
    std::unique_ptr<ISolveJob> StartFrom(const SolitaireEngine::Data& table, bool, bool isAutocomplete,
                                         SolveReach) override {
        SolitaireEngine::Solver search(table, false, isAutocomplete);
        std::optional<std::vector<ContractCommand>> result;
        if (search.SolveAndBuild()) {
            result = search.GetSolution();
        }
        return std::make_unique<FinishedJob>(std::move(result), search.Outcome());
    }
};

int DealtRows(Table& t) {
    return t.Engine().GetData().DealtRowCount();
}

} // namespace

// "Show me how to win" plays the solver's line from the table as it stands. The rows it deals come from the stock
// like a tap's: face up as the engine has them, and each one uses up its stock group. With the parameter
// set the player has dealt a row of the deal before asking.
class TablePlayback : public testing::TestWithParam<bool> {};

TEST_P(TablePlayback, RowsThePlayedSolutionDealsLandFaceUpAndUseUpTheirStockGroups) {
    ImmediateSolver solver;
    Table t(960, 540, 3, false, &solver);
    t.NewGame();
    ASSERT_TRUE(t.manager->GetDealSolution().has_value());
    if (GetParam()) {
        t.TapStock();
        t.Settle();
        ASSERT_EQ(DealtRows(t), 1);
    }

    t.manager->OnSolutionPressed();
    EXPECT_EQ(DealtRows(t), GetParam() ? 1 : 0) << "the playback starts from the table as it stands";
    const int limit = static_cast<int>(600 / t.app.FrameSeconds());
    for (int frame = 0; frame < limit && DealtRows(t) < 2; ++frame) {
        t.app.Step();
    }
    ASSERT_EQ(DealtRows(t), 2);
    t.manager->OnPauseSolutionPressed();
    t.Settle();

    EXPECT_EQ(t.View().MismatchCount(), 0);
    for (int column = 0; column < 10; ++column) {
        EXPECT_TRUE(t.Card(t.ColumnIds(column).back()).isOppened) << column;
    }
    EXPECT_EQ(t.View().CurrentStockIndex(), 2);
    for (int group = 0; group < 5; ++group) {
        EXPECT_EQ(t.app.Get("Stock slot " + std::to_string(group)).IsActive(), group <= 2) << group;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TablePlayback, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) {
                             return row.param ? "AfterAPlayersRow" : "FromTheDeal";
                         });

// The player pokes at the table while the solution plays: drags a run onto a column the rules allow, taps
// cards and the stock. None of it may reach the table, or the steps still to come would no longer fit it.
TEST(TablePlaybackInput, ThePlayersPressesDragsAndStockTapsWaitUntilThePlaybackEnds) {
    ImmediateSolver solver;
    Table t(960, 540, 3, false, &solver);
    t.NewGame();
    t.manager->OnSolutionPressed();
    const double frame = t.app.FrameSeconds();
    for (int f = 0; f < static_cast<int>(600 / frame) && DealtRows(t) < 1; ++f) {
        t.app.Step();
    }
    ASSERT_EQ(DealtRows(t), 1);
    t.manager->OnPlaySolutionPressed(3);

    int drags = 0;
    for (int round = 0; round < 6 && !t.Engine().IsComplete(); ++round) {
        const auto& engine = t.Engine();
        for (const auto& hint : engine.GetHints()) {
            if (hint.action == SolitaireEngine::Model::State::Move) {
                t.DragCardOnto(hint.idFrom, hint.idTo);
                t.TapCard(hint.idFrom);
                ++drags;
                break;
            }
        }
        t.TapStock();
        for (int f = 0; f < static_cast<int>(2 / frame); ++f) {
            t.app.Step();
        }
    }
    EXPECT_GT(drags, 0);
    for (int f = 0; f < static_cast<int>(600 / frame) && !t.Engine().IsComplete(); ++f) {
        t.app.Step();
    }
    t.Settle();
    EXPECT_TRUE(t.Engine().IsComplete()) << "the played solution still wins";
    EXPECT_EQ(t.View().MismatchCount(), 0);
    EXPECT_TRUE(t.View().CompareWithEngine().empty());
}
