// The help that rests on the solver, in the whole program with its worker-thread solver, driven through
// the pointer: the hint from the solver's line, the lost warning with the undo back to a winnable table,
// and the Cancel of a long "Show me how to win".
#include "app/HandPlayer.h"
#include "app/PointerHand.h"
#include "app/SoakScene.h"
#include "e2e/ProgramRun.h"
#include "engine/solver/Solver.h"
#include "platform/Random.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Model::State;
using SolitaireEngine::Solving::SolverOutcome;

namespace {

class SolverHelp : public ProgramTest {
protected:
    // Frames, with the worker given time, until `done` holds; at most `seconds` of wall time.
    static bool StepUntil(ProgramRun& run, const std::function<bool()>& done, double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            run.app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static SolverOutcome OutcomeOf(const SolitaireEngine::Data& data) {
        SolitaireEngine::Solver search(data, false, false, SolitaireEngine::Solver::GameSettings());
        search.SolveAndBuild();
        return search.Outcome();
    }
    static bool Visible(ProgramRun& run, std::string_view name) {
        return Quillmoor::GameScriptHost::FindTapPoint(run.app.App(), name).has_value();
    }
    // A step as a player makes it: the card dragged onto its target, or a tap on the stock.
    static void PlayByHand(ProgramRun& run, const ContractCommand& step) {
        Quillmoor::PointerHand hand(run.app.App());
        Quillmoor::SoakScene view(run.app.App(), run.Scene());
        Platform::Random random(5);
        Quillmoor::HandPlayer player(run.app.App(), *run.program, hand, view, random);
        auto& table = run.Scene().Table().View();
        const auto before = run.Engine().GetData().Copy();
        ASSERT_TRUE(step.action == State::ShiftDeckOnece
                        ? player.DealRow()
                        : player.DragOnto(table.getCardById(step.idFrom), table.getCardById(step.idTo)));
        player.WaitSettled(6);
        ASSERT_FALSE(run.Engine().GetData() == before) << "the step took";
    }
    // A started game with a move of the player's on it, whose table `held` does not answer for until
    // released, and the offer of "Show me how to win" open.
    template <class Held> static void OfferShowMeHowOverAHeldSolve(ProgramRun& run, Held& held) {
        run.StartGame();
        auto& stage = run.Scene().Stage();
        ASSERT_TRUE(StepUntil(run, [&] { return stage.GetPositionLine() != nullptr; }));
        held.hold = true;
        const auto hints = run.Engine().GetHints();
        const auto move = std::find_if(hints.begin(), hints.end(),
                                       [](const ContractCommand& hint) { return hint.action == State::Move; });
        ASSERT_NE(move, hints.end());
        PlayByHand(run, *move);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        run.Tap("SolutionButton");
        run.app.Step(20);
        ASSERT_TRUE(Visible(run, "Show me how to win"));
    }
};

} // namespace

TEST_F(SolverHelp, TheHintShowsTheSolversNextStepWhereTheRuleHintsLeadElsewhere) {
    ProgramRun run(storage, {}, {2026, 12, 23}, {}, true);
    run.StartGame();
    auto& stage = run.Scene().Stage();
    ASSERT_TRUE(StepUntil(run, [&] { return stage.GetPositionLine() != nullptr; }));
    // Along the solver's line until a table where the first rule hint is not the line's next step.
    for (int step = 0; step < 40 && run.Engine().GetHints().front() == stage.GetPositionLine()->front(); ++step) {
        PlayByHand(run, stage.GetPositionLine()->front());
        ASSERT_TRUE(StepUntil(run, [&] { return stage.GetPositionLine() != nullptr; }));
    }
    const ContractCommand next = stage.GetPositionLine()->front();
    const ContractCommand rule = run.Engine().GetHints().front();
    ASSERT_NE(rule, next);
    ASSERT_EQ(next.action, State::Move) << "this deal's line moves a card here";

    run.Tap("HintButton");
    run.app.Step(3);
    EXPECT_FALSE(run.Card(next.idFrom).allowClick()) << "the solver's card flies first";
    if (rule.idFrom != next.idFrom) {
        EXPECT_TRUE(run.Card(rule.idFrom).allowClick()) << "the rule hint waits its turn";
    }
    run.Settle(20);
    // The player follows the hint: the line goes on from there, and it wins.
    PlayByHand(run, next);
    ASSERT_TRUE(StepUntil(run, [&] { return stage.GetPositionLine() != nullptr; }));
    run.Win();
    EXPECT_TRUE(run.Engine().IsComplete());
}

TEST_F(SolverHelp, ATableMadeHopelessIsReportedAndTheUndoBringsBackOneTheSolverWins) {
    // The first program seed whose one-suit deal the solver wins and dealing every row at once loses.
    std::unique_ptr<ProgramRun> chosen;
    for (std::uint32_t seed = 1; seed < 20 && !chosen; ++seed) {
        auto candidate = std::make_unique<ProgramRun>(storage / std::to_string(seed), std::filesystem::path{},
                                                      Platform::LocalDate{2026, 12, 23}, std::string{}, true, seed);
        candidate->StartGame();
        auto dealt = candidate->Engine().Copy();
        const bool wins = OutcomeOf(dealt.GetData()) == SolverOutcome::Solved;
        while (dealt.GetData().CanDealRow()) {
            dealt.Play(ContractCommand(State::ShiftDeckOnece, -1, -1));
        }
        if (wins && OutcomeOf(dealt.GetData()) == SolverOutcome::Unsolved) {
            chosen = std::move(candidate);
        }
    }
    ASSERT_TRUE(chosen);
    ProgramRun& run = *chosen;
    run.program->Settings().isWarnLostSet = true;
    auto& stage = run.Scene().Stage();
    ASSERT_TRUE(OutcomeOf(run.Engine().GetData()) == SolverOutcome::Solved);
    // Every row dealt before any move: this deal can no longer be won.
    for (int row = 0; row < 5 && run.Engine().GetData().CanDealRow(); ++row) {
        PlayByHand(run, ContractCommand(State::ShiftDeckOnece, -1, -1));
    }
    ASSERT_TRUE(OutcomeOf(run.Engine().GetData()) == SolverOutcome::Unsolved);
    ASSERT_TRUE(StepUntil(run, [&] { return stage.IsPositionLost(); }));
    run.app.Step();
    EXPECT_TRUE(run.app.Get("LostNotice").IsActiveInHierarchy());

    run.Tap("Undo to the last winnable position");
    ASSERT_TRUE(StepUntil(run, [&] { return !stage.IsSearching(); }));
    run.Settle();
    EXPECT_FALSE(run.app.Get("LostNotice").IsActiveInHierarchy());
    EXPECT_LT(run.Engine().GetData().DealtRowCount(), 5);
    EXPECT_TRUE(run.Scene().Table().View().CompareWithEngine().empty());
    EXPECT_TRUE(OutcomeOf(run.Engine().GetData()) == SolverOutcome::Solved);
    run.Win();
    EXPECT_TRUE(run.Engine().IsComplete());
}

namespace {

// The game's worker-thread solver, whose solves finish only once released while `hold` was set at
// their start: a search stays long however fast the machine.
class HeldSolver : public ISolverService {
public:
    bool hold = false;
    std::unique_ptr<ISolveJob> StartFrom(const SolitaireEngine::Data& table, bool isOneCardSet, bool isAutocomplete,
                                         SolveReach reach) override {
        return std::make_unique<Job>(workers.StartFrom(table, isOneCardSet, isAutocomplete, reach),
                                     hold ? released : nullptr);
    }
    void Release() { *released = true; }

private:
    class Job : public ISolveJob {
    public:
        Job(std::unique_ptr<ISolveJob> job_, std::shared_ptr<bool> gate_) : job(std::move(job_)), gate(gate_) {}
        bool IsDone() const override { return job->IsDone() && (!gate || *gate); }
        std::optional<std::vector<ContractCommand>> TakeResult() override { return job->TakeResult(); }
        void Cancel() override { job->Cancel(); }
        SolverOutcome Outcome() const override { return job->Outcome(); }

    private:
        std::unique_ptr<ISolveJob> job;
        std::shared_ptr<bool> gate;
    };
    SolverJobService workers;
    std::shared_ptr<bool> released = std::make_shared<bool>(false);
};

} // namespace

TEST_F(SolverHelp, CancellingALongShowMeHowToWinLeavesTheGameAsItWas) {
    HeldSolver solver;
    ProgramRun run(storage, {}, {2026, 12, 23}, {}, true, 20261223, &solver);
    OfferShowMeHowOverAHeldSolve(run, solver);
    if (HasFatalFailure()) {
        return;
    }
    auto& stage = run.Scene().Stage();
    const auto before = run.Engine().GetData().Copy();
    run.Tap("Show me how to win");
    ASSERT_TRUE(stage.IsSearching());
    run.app.Step(10);
    EXPECT_FALSE(run.app.Get("SearchProgress").IsActiveInHierarchy()) << "not before a quarter second";
    run.app.Step(20);
    ASSERT_TRUE(stage.IsSearching());
    EXPECT_TRUE(run.app.Get("SearchProgress").IsActiveInHierarchy());
    EXPECT_TRUE(Visible(run, "CancelSearch"));
    run.Tap("CancelSearch");
    run.app.Step(2);
    EXPECT_FALSE(stage.IsSearching());
    EXPECT_FALSE(run.app.Get("SearchProgress").IsActiveInHierarchy());
    run.Settle();
    EXPECT_TRUE(run.Engine().GetData() == before);
    EXPECT_FALSE(stage.IsPlayingBack());
    EXPECT_EQ(run.Scene().Windows().TopWindow(), nullptr);
    EXPECT_TRUE(run.Scene().Table().View().CompareWithEngine().empty());
    // Released, the background solve answers for the table as it is, and the game goes on.
    solver.hold = false;
    solver.Release();
    ASSERT_TRUE(StepUntil(run, [&] { return stage.GetPositionLine() != nullptr; }));
    EXPECT_TRUE(run.Engine().GetData() == before);
}

// The player waits on "Show me how to win": the clock and the score wait too, and go on after a Cancel.
TEST_F(SolverHelp, TheClockAndTheScoreStandStillWhileShowMeHowToWinSearches) {
    HeldSolver solver;
    ProgramRun run(storage, {}, {2026, 12, 23}, {}, true, 20261223, &solver);
    OfferShowMeHowOverAHeldSolve(run, solver);
    if (HasFatalFailure()) {
        return;
    }
    auto& stage = run.Scene().Stage();
    run.Tap("Show me how to win");
    ASSERT_TRUE(stage.IsSearching());
    const auto& logic = stage.GetManagerLogic();
    const float time = logic.timer;
    const int score = logic.score;
    // Longer than the ten seconds after which the standard scoring takes a point.
    run.app.Step(12 * 60);
    ASSERT_TRUE(stage.IsSearching());
    EXPECT_EQ(logic.timer, time);
    EXPECT_EQ(logic.score, score);

    run.Tap("CancelSearch");
    run.app.Step(12 * 60);
    EXPECT_FALSE(stage.IsSearching());
    EXPECT_GT(logic.timer, time + 10) << "the clock goes on once the search is over";
    EXPECT_LT(logic.score, score);
    solver.hold = false;
    solver.Release();
}
