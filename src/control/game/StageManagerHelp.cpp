// The help that rests on the solver: what it knows about the table as it stands (for the hint and the
// lost warning), "Show me how to win" from the table as it stands, and the undo back to the latest table
// of the undo history that can still be won.
#include "control/game/StageManager.h"
#include "control/interfaces/IGameHud.h"
#include "control/interfaces/IGameWindows.h"
#include "control/interfaces/ITableView.h"
#include "engine/solver/Solver.h"
#include "settings/records/GameSettings.h"

#include <algorithm>

using SolitaireEngine::Solving::SolverOutcome;

namespace {
// A search the player waits on shows its progress once it has taken this long.
constexpr float PROGRESS_DELAY = 0.25f;
constexpr const char* HOW_TO_WIN = "Show me how to win";
constexpr const char* UNDO_TO_WINNABLE = "UNDO TO A WINNABLE POSITION";
} // namespace

// The table as it stands ----------------------------------------------------------------------------------

const std::vector<StageManager::ContractCommand>* StageManager::GetPositionLine() const {
    if (!position.isKnown || position.revision != revision || !position.line || position.line->empty()) {
        return nullptr;
    }
    return &*position.line;
}

bool StageManager::IsPositionLost() const {
    return position.isKnown && position.revision == revision && position.outcome == SolverOutcome::Unsolved;
}

std::optional<StageManager::ContractCommand> StageManager::SolverHint() const {
    if (const auto* line = GetPositionLine()) {
        return line->front();
    }
    return std::nullopt;
}

void StageManager::Learn(int forRevision, SolverOutcome outcome,
                         const std::optional<std::vector<ContractCommand>>& line) {
    if (forRevision != revision) {
        return;
    }
    position = PositionAnswer{};
    position.isKnown = true;
    position.revision = forRevision;
    position.outcome = outcome;
    if (outcome == SolverOutcome::Unsolved) {
        Log("The solver searched every way on from this table: it cannot be won");
    }
    if (outcome != SolverOutcome::Solved || !line || line->empty()) {
        return;
    }
    position.line = line;
    // The table the line's first step leads to: when the player takes that step, the rest of the line
    // still wins, and a fresh solve (which may choose another line) would let the hints go round.
    auto next = solitaire->Copy();
    if (next.Play(line->front())) {
        position.afterFirst = std::make_unique<SolitaireEngine::Data>(next.GetData().Copy());
    }
}

namespace {
// The same cards in the same places with the same faces, and the same rows left to deal.
bool SameTable(const SolitaireEngine::Data& a, const SolitaireEngine::Data& b) {
    const auto left = SolitaireEngine::Solver::ToInput(a);
    const auto right = SolitaireEngine::Solver::ToInput(b);
    const auto same = [](const SolitaireEngine::Solving::SolverCard& x,
                         const SolitaireEngine::Solving::SolverCard& y) {
        return x.id == y.id && x.faceUp == y.faceUp;
    };
    if (left.removedRuns != right.removedRuns || left.stockRows.size() != right.stockRows.size()) {
        return false;
    }
    for (int c = 0; c < SolitaireEngine::Solving::COLUMN_COUNT; ++c) {
        if (!std::equal(left.columns[c].begin(), left.columns[c].end(), right.columns[c].begin(),
                        right.columns[c].end(), same)) {
            return false;
        }
    }
    return true;
}
} // namespace

bool StageManager::FollowsKnownLine() {
    if (!position.isKnown || !position.afterFirst || !position.line ||
        !SameTable(*position.afterFirst, solitaire->GetData())) {
        return false;
    }
    std::vector<ContractCommand> rest(position.line->begin() + 1, position.line->end());
    Learn(revision, SolverOutcome::Solved, rest);
    return true;
}

// After each change, once the cards have landed, the table as it stands is solved in the background.
void StageManager::KeepPositionSolved() {
    const bool lost =
        (settings.isWarnLostSet || lostAnsweredRevision == revision) && IsPositionLost() && !IsPlayingBack();
    if (lost != isLostNoticeShown) {
        isLostNoticeShown = lost;
        hud.ShowLostNotice(lost);
    }
    if (positionSolve.job && positionSolve.revision != revision) {
        Cancel(positionSolve);
    }
    if (!solitaire || solver == nullptr || isDealPending || IsPlayingBack() || managerLogic.isGameWin ||
        solitaire->IsComplete() || (dealSolve.job && dealSolve.revision == revision) || positionSolve.job || isRunCheckPending ||
        table.IsCardsMoving() || position.revision == revision) {
        return;
    }
    if (FollowsKnownLine()) {
        return;
    }
    position = PositionAnswer{};
    position.revision = revision;
    positionSolve = StartSolve(solitaire->GetData(), SolveReach::Game);
}

void StageManager::PollHelpSolvers() {
    if (positionSolve.job && positionSolve.job->IsDone()) {
        auto line = positionSolve.job->TakeResult();
        const auto outcome = positionSolve.job->Outcome();
        const bool current = positionSolve.generation == generation;
        positionSolve.job.reset();
        if (current) {
            Learn(positionSolve.revision, outcome, line);
        }
    }
    if (howSolve.job && howSolve.job->IsDone()) {
        auto line = howSolve.job->TakeResult();
        const auto outcome = howSolve.job->Outcome();
        const bool current = howSolve.generation == generation && howSolve.revision == revision;
        howSolve.job.reset();
        EndSearch();
        if (current) {
            Learn(revision, outcome, line);
            OnHowToWinAnswer(outcome, std::move(line));
        }
    }
    if (rewindSolve.job && rewindSolve.job->IsDone()) {
        const auto outcome = rewindSolve.job->Outcome();
        const bool current = rewindSolve.generation == generation && rewindSolve.revision == revision;
        rewindSolve.job.reset();
        if (current) {
            OnRewindAnswer(outcome);
        } else {
            EndSearch();
        }
    }
}

// "Show me how to win" ----------------------------------------------------------------------------------

void StageManager::OnHowToWinAnswer(SolverOutcome outcome, std::optional<std::vector<ContractCommand>> line) {
    if (outcome == SolverOutcome::Solved && line && !line->empty()) {
        PlayLineFromHere(*line);
    } else if (outcome == SolverOutcome::Unsolved) {
        ShowLostAnswer();
    } else {
        windows.ShowDialog(HOW_TO_WIN, "No solution was found in time.", {{"Close", 2, [this] { windows.Close(); }}});
    }
}

// The answer, and the offer to undo back to a winnable table under it, whatever the warning setting.
void StageManager::ShowLostAnswer() {
    lostAnsweredRevision = revision;
    windows.ShowDialog(HOW_TO_WIN, "This game cannot be won from here.", {{"Close", 2, [this] { windows.Close(); }}});
}

// Undo to the last winnable position ----------------------------------------------------------------------

void StageManager::OnUndoToWinnablePressed() {
    if (!solitaire || solver == nullptr || IsPlayingBack() || IsSearching()) {
        return;
    }
    if (undoTables.size() != executor.Count() || undoTables.empty()) {
        windows.ShowDialog(UNDO_TO_WINNABLE, "There is nothing to undo.",
                           {{"Close", 2, [this] { windows.Close(); }}});
        return;
    }
    viewer.UnblinkAll();
    searchSeconds = 0;
    rewindDepth = undoTables.size();
    StartRewindStep();
}

// Solves the table one undo step further back than the last one tried.
void StageManager::StartRewindStep() {
    --rewindDepth;
    rewindSolve = StartSolve(undoTables[rewindDepth], SolveReach::Game);
}

void StageManager::OnRewindAnswer(SolverOutcome outcome) {
    if (outcome == SolverOutcome::Solved) {
        EndSearch();
        const size_t steps = executor.Count() - rewindDepth;
        for (size_t i = 0; i < steps && executor.HasCommands(); ++i) {
            UndoOnce();
        }
        return;
    }
    // Lost, or not decided within the bounds: look one step further back.
    if (rewindDepth > 0) {
        StartRewindStep();
        return;
    }
    EndSearch();
    windows.ShowDialog(UNDO_TO_WINNABLE, "No earlier position of this game could be won.",
                       {{"Close", 2, [this] { windows.Close(); }}});
}

// Waiting on a search ---------------------------------------------------------------------------------

void StageManager::ShowSearchProgress(float dt) {
    if (!IsSearching()) {
        return;
    }
    if ((howSolve.job && howSolve.revision != revision) || (rewindSolve.job && rewindSolve.revision != revision)) {
        // The table changed under the search: its answer would be for another table.
        OnCancelSearchPressed();
        return;
    }
    searchSeconds += dt;
    if (!isSearchProgressShown && searchSeconds >= PROGRESS_DELAY) {
        isSearchProgressShown = true;
        hud.ShowSearchProgress(true);
    }
}

void StageManager::EndSearch() {
    searchSeconds = 0;
    if (isSearchProgressShown) {
        isSearchProgressShown = false;
        hud.ShowSearchProgress(false);
    }
}

void StageManager::OnCancelSearchPressed() {
    Cancel(howSolve);
    Cancel(rewindSolve);
    EndSearch();
    if (!position.isKnown) {
        // The background solve gave way to the search: it takes the table up again.
        position.revision = -1;
    }
}

void StageManager::EndHelpSolves() {
    Cancel(positionSolve);
    if (!position.isKnown) {
        // Asked for but not answered: ask again once play goes on.
        position.revision = -1;
    }
    Cancel(howSolve);
    Cancel(rewindSolve);
    EndSearch();
    if (isLostNoticeShown) {
        isLostNoticeShown = false;
        hud.ShowLostNotice(false);
    }
}
