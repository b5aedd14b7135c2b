#include "control/game/StageManager.h"

#include "control/game/PlayedStockRow.h"
#include "control/game/WinningDeals.h"
#include "control/interfaces/IGameFlow.h"
#include "control/interfaces/IGameHud.h"
#include "control/interfaces/IGameWindows.h"
#include "control/interfaces/IServices.h"
#include "control/interfaces/ISoundPlayer.h"
#include "control/interfaces/ITableView.h"
#include "engine/DeckBuilder.h"
#include "engine/text/DealText.h"
#include "engine/text/TextFormatError.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"

#include <algorithm>
#include <climits>
#include <set>

using SolitaireEngine::Solitaire;

StageManager* StageManager::instance = nullptr;

namespace {

DealGrid MakeDealContract() {
    DealGrid grid;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 10; ++column) {
            const bool longColumn = column < 4;
            const int top = longColumn ? 5 : 4;
            grid[row][column] = row < top ? "0" : (row == top ? "1" : " ");
        }
    }
    return grid;
}

// Distinct suits among the cards: a deal text may bring other suits than the shuffled deck had.
int SuitsIn(const std::vector<SolitaireEngine::Model::Card>& deck) {
    std::set<int> suits;
    for (const auto& card : deck) {
        suits.insert(card.suit);
    }
    return static_cast<int>(suits.size());
}

} // namespace

void StageManager::Cancel(SolveRequest& request) {
    if (request.job) {
        request.job->Cancel();
        cancelledJobs.push_back(std::move(request.job));
    }
}

StageManager::StageManager(StageServices s)
    : settings(s.settings), stats(s.stats), viewer(s.viewer), table(s.table), hud(s.hud), windows(s.windows),
      flow(s.flow), sound(s.sound), services(s.services), random(s.random), solver(s.solver),
      winningDeals(s.winningDeals), commandUpdater([this] { return table.IsCardsMoving(); }),
      managerLogic(s.settings, s.stats, &s.hud), dealContract(MakeDealContract()) {
    instance = this;
}

StageManager::~StageManager() {
    Cancel(dealSolve);
    Cancel(autoCompleteSolve);
    if (instance == this) {
        instance = nullptr;
    }
}

// Life cycle ------------------------------------------------------------------------------------------

void StageManager::Start() {
    settings.isGameStarted = false;
    flow.FromManagerToMenu();
}

void StageManager::OnNewGame() {
    Play(SoundKind::Shift);
    viewer.UnblinkAll();
    table.RemoveCards();
    // The old card items go at the end of this frame; the deal is built on the next one.
    isDealPending = true;
    Debug("Load Game Success");
}

void StageManager::InitGenegal() {
    isDealPending = false;
    LeaveDeal();
    InitSolitaire();
    // Built before the view hears of the deal, so an action can never meet an engine without a builder.
    commandBuilder = std::make_unique<CommandBuilder>(*solitaire, *this, viewer, settings);
    InitHUD();
    managerLogic.InitScoring();
    playRecord.Clear();
    InitViewer();
    StartDealSolve();
}

int StageManager::GetSuitCount() const {
    return SuitCountOf(settings.cardPlayInGame);
}

void StageManager::InitSolitaire() {
    const int suitCount = SuitCountOf(settings.cardPlayInGame);
    std::vector<Card> deck = SolitaireEngine::BuildDeck(suitCount);
    SolitaireEngine::Shuffle(deck, random);
    if (auto text = ChooseDealText(suitCount)) {
        try {
            SolitaireEngine::DealText::Apply(deck, *text);
        } catch (const SolitaireEngine::TextFormatError& e) {
            // The shuffled cards stay as they were: the player gets a random deal instead.
            Log(std::string("Deal text not applied, dealing a random deal: ") + e.what());
        }
    }
    cardContainer = deck;
    managerLogic.SetDealSuitCount(SuitsIn(deck));
    dealWinningMode = settings.winingMode;
    commandBuilder.reset();
    solitaire = std::make_unique<Solitaire>(std::move(deck), std::vector<ContractCommand>{}, random);
    dealSolution.reset();
    autoCompleteSolution.reset();
    ++revision;
}

std::optional<std::string> StageManager::ChooseDealText(int suitCount) {
    if (settings.isCalendarGame) {
        if (!settings.calendarData.empty()) {
            return settings.calendarData;
        }
        Log("Daily challenge without a deal text, dealing a random deal");
        return std::nullopt;
    }
    if (!settings.winingMode) {
        return std::nullopt;
    }
    if (winningDeals == nullptr || winningDeals->For(suitCount).empty()) {
        Log("No winning deals for " + std::to_string(suitCount) + " suits, dealing a random deal");
        return std::nullopt;
    }
    const auto& list = winningDeals->For(suitCount);
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size()) - 1))];
}

void StageManager::InitViewer() {
    const auto ids = solitaire->GetStackHolderId();
    std::string holders =
        "c null " + std::to_string(ids.nullCard) + " stock " + std::to_string(ids.deckStackHolder);
    for (int id : ids.foundationStackHolder) {
        holders += " " + std::to_string(id);
    }
    for (int id : ids.tableauStackHolder) {
        holders += " " + std::to_string(id);
    }
    Debug("viewer ready for a deal");
    Debug(holders);
    Debug("solitaire " + std::to_string(solitaire->GetStartingCards().size()) + " starting cards, " +
          std::to_string(solitaire->DeckTotalCardsCount()) + " in the stock");
    viewer.Init(ids.nullCard, ids.deckStackHolder, ids.foundationStackHolder, ids.tableauStackHolder,
                cardContainer, dealContract);
}

void StageManager::InitHUD() {
    hud.ResetStatusBars();
}

void StageManager::OnRestartGame() {
    if (!solitaire) {
        Log("Restart without a deal");
        return;
    }
    LeaveDeal();
    autoCompleteSolution.reset();
    // The bars are zeroed before the opening score is shown, so a Vegas restart shows its -52.
    InitHUD();
    managerLogic.InitScoring();
    playRecord.Clear();
    solitaire->Restart();
    ++revision;
    table.ResetView();
    viewer.Restart(solitaire->GetStartingCardsId(), [this] { OnGameRestarted(); });
    hud.SetSolutionAvailable(dealSolution.has_value());
}

// Whatever the last deal still had going ends here, whichever way the next deal or restart was reached.
void StageManager::LeaveDeal() {
    if (isWinPending) {
        RecordWin();
    }
    ++generation;
    delayed.Clear();
    Cancel(autoCompleteSolve);
    isWinPending = isAutoCompleteOfferPending = isSolutionPlaying = isAutoCompleting = isRunCheckPending =
        false;
    // Older steps would not fit the table any more.
    executor.Reset();
    commandUpdater.Reset();
}

void StageManager::OnGameRestarted() {
    Debug("cards are dealt");
}

// Frame step ------------------------------------------------------------------------------------------

void StageManager::Update(float dt) {
    if (isDealPending) {
        InitGenegal();
    }
    if (solitaire) {
        if (settings.isGameStarted && !managerLogic.isGameWin) {
            // The clock and its timers stop while the player looks at something else than the table.
            if (!windows.IsTableCovered() && !hud.IsMenuOpen()) {
                IncreaseTimers(dt);
            }
            CheckFinihUpdate();
        }
        if (isRunCheckPending && !table.IsCardsMoving()) {
            SendCompletedRuns();
        }
        commandUpdater.Update(dt);
    }
    delayed.Update(dt);
    PollSolvers();
}

void StageManager::IncreaseTimers(float dt) {
    managerLogic.timer += dt;
    hud.SetTime(static_cast<int>(managerLogic.timer));
    if (settings.isStandardSet && managerLogic.scoreIncreaseTimer.Tick(dt)) {
        managerLogic.AddScore(managerLogic.DecreaseTimeScore());
    }
    if (managerLogic.hintTimer.Tick(dt) && settings.isAutoHintSet && managerLogic.isAllowBlinkHint &&
        HasHint()) {
        table.DisableBlinkEffect();
        const int id = GetRandomHint();
        if (id != SolitaireEngine::Data::NULL_CARD) {
            viewer.BlinkCard(id);
        }
        managerLogic.isAllowBlinkHint = false;
    }
}

void StageManager::CheckFinihUpdate() {
    if (managerLogic.isAllowAutoComplete && IsRuleAprooveAutoComplete()) {
        managerLogic.isAllowAutoComplete = false;
        StartAutoCompleteSolve();
    }
    if (managerLogic.isAllowFinish && solitaire->IsComplete()) {
        managerLogic.isAllowFinish = false;
        isWinPending = true;
        runAter(0.5, &StageManager::OnGameCompleted);
    }
}

void StageManager::runAter(double seconds, void (StageManager::*step)()) {
    const int forGeneration = generation;
    delayed.After(seconds, [this, step, forGeneration] {
        if (forGeneration == generation) {
            (this->*step)();
        }
    });
}

bool StageManager::IsRuleAprooveAutoComplete() const {
    return solitaire && solitaire->IsCommunityHasAllOpenCard() && solitaire->IsDeckOpenedAllCards() &&
           solitaire->DeckTotalCardsCount() < 2;
}

// Completed runs leave the table as one undoable row each, once the cards that made them have landed.
void StageManager::SendCompletedRuns() {
    isRunCheckPending = false;
    for (int column = solitaire->FindCompletedRun(); column >= 0; column = solitaire->FindCompletedRun()) {
        auto row = commandBuilder->CreateCompletedRunCommand(column);
        if (!row) {
            break;
        }
        table.SetSpeedKind(SpeedKind::Move);
        // A playback's steps are not kept for undo, so neither are the runs they complete.
        executor.Execute(row, !isSolutionPlaying && !isAutoCompleting);
        if (!isSolutionPlaying) {
            for (size_t card = 0; card < row->Count(); ++card) {
                managerLogic.AddMoves();
            }
        }
    }
}

// Solver results ----------------------------------------------------------------------------------------

void StageManager::StartDealSolve() {
    Cancel(dealSolve);
    hud.SetSolutionAvailable(false);
    if (solver == nullptr) {
        return;
    }
    dealSolve.job = solver->Start(*solitaire, settings.isOneCardSet, false);
    dealSolve.generation = generation;
}

void StageManager::StartAutoCompleteSolve() {
    Cancel(autoCompleteSolve);
    if (solver == nullptr) {
        return;
    }
    autoCompleteSolve.job = solver->Start(*solitaire, settings.isOneCardSet, true);
    autoCompleteSolve.generation = generation;
    autoCompleteSolve.revision = revision;
}

void StageManager::PollSolvers() {
    std::erase_if(cancelledJobs, [](const auto& job) { return job->IsDone(); });
    if (dealSolve.job && dealSolve.job->IsDone()) {
        auto result = dealSolve.job->TakeResult();
        dealSolve.job.reset();
        dealSolution = std::move(result);
        if (!dealSolution) {
            Log("No solution found for this deal");
        }
        hud.SetSolutionAvailable(dealSolution.has_value());
    }
    if (autoCompleteSolve.job && autoCompleteSolve.job->IsDone()) {
        auto result = autoCompleteSolve.job->TakeResult();
        const int forRevision = autoCompleteSolve.revision;
        const bool current = autoCompleteSolve.generation == generation;
        autoCompleteSolve.job.reset();
        if (current) {
            OnAutoCompleteSolved(std::move(result), forRevision);
        }
    }
}

void StageManager::OnAutoCompleteSolved(std::optional<std::vector<ContractCommand>> result, int forRevision) {
    if (forRevision != revision) {
        // The player moved while the solver worked: the offer is still to be made, for the new table.
        managerLogic.isAllowAutoComplete = true;
        return;
    }
    if (!result || result->empty()) {
        Log("No automatic completion found");
        return;
    }
    autoCompleteSolution = std::move(result);
    autoCompleteRevision = forRevision;
    isAutoCompleteOfferPending = true;
    runAter(0.5, &StageManager::PopUpAutoComplete);
}

// End of a game -----------------------------------------------------------------------------------------

void StageManager::PopUpAutoComplete() {
    isAutoCompleteOfferPending = false;
    if (!autoCompleteSolution || managerLogic.isGameWin || solitaire->IsComplete()) {
        return;
    }
    if (DropStaleAutoComplete()) {
        return;
    }
    windows.ShowDialog("AUTO COMPLETE TO WIN", "Auto complete this game\nor close for manual complete.",
                       {{"Auto", 0, [this] { OnAuto(); }}, {"Close", 2, [this] { OnManual(); }}});
}

bool StageManager::DropStaleAutoComplete() {
    if (autoCompleteRevision == revision) {
        return false;
    }
    // The table changed since the completion was found: its steps would move cards the rules no longer
    // allow. Seek one for the table as it is.
    autoCompleteSolution.reset();
    managerLogic.isAllowAutoComplete = true;
    return true;
}

void StageManager::OnAuto() {
    AutoCompleteGame();
    windows.Close();
}

void StageManager::OnManual() {
    autoCompleteSolution.reset();
    windows.Close();
}

void StageManager::AutoCompleteGame() {
    if (!autoCompleteSolution || !solitaire) {
        return;
    }
    // A drag begun before the offer came may have landed while it was up.
    if (DropStaleAutoComplete()) {
        return;
    }
    managerLogic.isAllowBlinkHint = false;
    viewer.UnblinkAll();
    table.SetSpeedKind(SpeedKind::AutoComplete);
    auto list = ToPlayback(*autoCompleteSolution, true);
    // Each played step joins the record as it runs: a completion cut short records only what it played.
    auto steps = std::make_shared<std::vector<ContractCommand>>(*autoCompleteSolution);
    auto played = std::make_shared<std::size_t>(0);
    autoCompleteSolution.reset();
    // The played steps are not undoable: older undo steps would no longer fit the table.
    executor.Reset();
    isAutoCompleting = true;
    hud.setTrigger(false, nullptr);
    commandUpdater.Reset();
    commandUpdater.ExecuteList(
        list,
        [this, steps, played] {
            if (*played < steps->size()) {
                const ContractCommand& step = (*steps)[(*played)++];
                if (step.action == SolitaireEngine::Model::State::ShiftDeckOnece) {
                    playRecord.StockRow();
                } else if (step.action == SolitaireEngine::Model::State::Move) {
                    playRecord.AutoMove(step.idFrom, step.idTo);
                }
            }
            managerLogic.AddMoves();
            isRunCheckPending = true;
        },
        nullptr);
}

std::vector<CommandPtr> StageManager::ToPlayback(const std::vector<ContractCommand>& steps,
                                                 bool isAutoComplete) {
    std::vector<CommandPtr> list;
    for (const ContractCommand& step : steps) {
        if (step.action == SolitaireEngine::Model::State::ShiftDeckOnece) {
            // A stock row of this game is ten card moves, not a step of a single stock pile.
            list.push_back(std::make_shared<PlayedStockRow>(*commandBuilder));
            continue;
        }
        auto part =
            isAutoComplete
                ? commandBuilder->ConvertAutoCompleteContractCommandToICommand({step}, settings.isStandardSet)
                : commandBuilder->ConvertContractCommandToICommand({step}, settings.isOneCardSet);
        list.insert(list.end(), part.begin(), part.end());
    }
    return list;
}

void StageManager::OnGameCompleted() {
    if (managerLogic.isGameWin) {
        return;
    }
    RecordWin();
    Play(SoundKind::Win);
    hud.SetSolutionLayout(false);
    // The player may leave for another deal while the win window or the celebration runs; what follows
    // them belongs to this deal only.
    windows.ShowWin([this, forGeneration = generation] {
        if (forGeneration == generation) {
            OnCardDance();
        }
    });
    services.ReportScore();
}

// The bookkeeping half of the win: also applied when the player leaves during the short wait before the
// win window.
void StageManager::RecordWin() {
    isWinPending = false;
    managerLogic.isGameWin = true;
    AddScoreTimeBonus();
    managerLogic.SetStopStatsAndSetting();
    managerLogic.SetStatsScoreAndTime(managerLogic.score, static_cast<int>(managerLogic.timer));
    if (settings.isCalendarGame) {
        services.BookChallengeWin();
    }
    services.SaveProgress();
}

void StageManager::AddScoreTimeBonus() {
    const float time = managerLogic.timer;
    if (!(time > 0.0f)) {
        return;
    }
    // Single precision as the score has always been computed; capped so a tiny time cannot overflow.
    const float bonus = std::min(1.0f / time * 10000.0f, static_cast<float>(INT_MAX / 4));
    managerLogic.AddScore(static_cast<int>(bonus));
}

void StageManager::OnCardDance() {
    if (settings.isCongratsScreenSet) {
        Play(SoundKind::Claps);
        table.ShowDance([this, forGeneration = generation] {
            if (forGeneration == generation) {
                OnGameCompletedAction();
            }
        });
    } else {
        OnGameCompletedAction();
    }
}

void StageManager::OnGameCompletedAction() {
    Play(SoundKind::Shift);
    if (settings.isCalendarGame) {
        windows.PopUpReturnToCalendar();
    } else {
        windows.PopUpReturnToMenu();
    }
}

void StageManager::SetStopStatsAndSetting() {
    if (managerLogic.SetStopStatsAndSetting()) {
        services.SaveProgress();
    }
}

// Leaving -----------------------------------------------------------------------------------------------

void StageManager::ResetActivity() {
    if (isWinPending) {
        RecordWin();
    }
    if (isAutoCompleteOfferPending || autoCompleteSolve.job) {
        // The offer was not made yet; it may come when play goes on.
        managerLogic.isAllowAutoComplete = true;
    }
    isAutoCompleteOfferPending = false;
    Cancel(autoCompleteSolve);
    delayed.Clear();
    isSolutionPlaying = isAutoCompleting = isRunCheckPending = false;
    executor.Reset();
    commandUpdater.Reset();
    viewer.UnblinkAll();
    table.ResetView();
    hud.SetSolutionLayout(false);
}

void StageManager::GeneralNewGame() {
    ResetActivity();
    flow.FromManagerToNewGame();
}

void StageManager::GeneralRestartGame() {
    ResetActivity();
    flow.FromManagerToRestartGame();
}

void StageManager::GeneralBackToMenu() {
    ResetActivity();
    flow.FromManagerToMenu();
}

void StageManager::GeneralBackToCalendar() {
    ResetActivity();
    settings.isGameStarted = false;
    flow.FromManagerToCalendar();
}

void StageManager::GeneralBackToSettings() {
    flow.FromManagerToSettings();
}

void StageManager::LoadCalendarScene() {
    windows.PopUpBackToCalendar();
}

void StageManager::OnComplete80() {
    if (!dealSolution || !commandBuilder) {
        Log("No solution to play");
        return;
    }
    auto list = ToPlayback(*dealSolution, false);
    if (list.size() <= 5) {
        return;
    }
    for (size_t i = 0; i + 5 < list.size(); ++i) {
        executor.Execute(list[i], true);
        table.ClearAllMoves();
        SendCompletedRuns();
    }
}

// Helpers -----------------------------------------------------------------------------------------------

void StageManager::Play(SoundKind kind) {
    if (settings.isSoundSet) {
        sound.Play(kind);
    }
}

void StageManager::Log(const std::string& line) {
    services.Log(line);
}

void StageManager::Debug(const std::string& line) {
    services.Debug(line);
}
