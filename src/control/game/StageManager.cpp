#include "control/game/StageManager.h"

#include "scoring/ProofReplay.h"

#include "control/game/PlayedStockRow.h"
#include "control/game/SavedGameReplay.h"
#include "control/game/WinningDeals.h"
#include "control/interfaces/IGameFlow.h"
#include "control/interfaces/IGameHud.h"
#include "control/interfaces/IGameStore.h"
#include "control/interfaces/IGameWindows.h"
#include "control/interfaces/IServices.h"
#include "control/interfaces/ISoundPlayer.h"
#include "control/interfaces/ITableView.h"
#include "engine/ContractError.h"
#include "engine/DealNumber.h"
#include "engine/DeckBuilder.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"
#include "engine/text/TextFormatError.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>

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
      winningDeals(s.winningDeals), gameStore(s.gameStore), commandUpdater([this] { return table.IsCardsMoving(); }),
      managerLogic(s.settings, s.stats, &s.hud), dealContract(MakeDealContract()) {
    instance = this;
}

StageManager::~StageManager() {
    Cancel(dealSolve);
    Cancel(autoCompleteSolve);
    EndHelpSolves();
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
    resumeGame.reset();
    Play(SoundKind::Shift);
    viewer.UnblinkAll();
    table.RemoveCards();
    // The old card items go at the end of this frame; the deal is built on the next one.
    isDealPending = true;
    Debug("Load Game Success");
}

void StageManager::InitGenegal() {
    isDealPending = false;
    std::optional<SavedGame> resuming = std::move(resumeGame);
    resumeGame.reset();
    LeaveDeal(resuming.has_value());
    if (resuming) {
        DealStoredGame(*resuming);
    } else {
        InitSolitaire();
    }
    // Built before the view hears of the deal, so an action can never meet an engine without a builder.
    commandBuilder = std::make_unique<CommandBuilder>(*solitaire, *this, viewer, settings);
    InitHUD();
    managerLogic.InitScoring();
    playRecord.Clear();
    InitViewer();
    StartDealSolve();
    if (resuming) {
        // Its steps are replayed once the dealt cards lie on the table.
        pendingResume = std::move(resuming);
        isClockHeld = true;
        return;
    }
    // Not a game in progress until the player acts on it.
    StoreGame();
}

std::uint32_t StageManager::DrawDealNumber() {
    // Two halves, so every number of 1 .. 2^32-1 can come.
    for (;;) {
        const auto high = static_cast<std::uint32_t>(random.Range(0, 0xFFFF));
        const auto low = static_cast<std::uint32_t>(random.Range(0, 0xFFFF));
        if (const std::uint32_t number = (high << 16) | low; number >= SolitaireEngine::DealNumber::FIRST) {
            return number;
        }
    }
}

std::vector<StageManager::Card> StageManager::DealDeck(int suitCount) {
    const std::optional<std::uint32_t> requested = requestedDealNumber;
    requestedDealNumber.reset();
    if (!requested) {
        if (auto text = ChooseDealText(suitCount)) {
            std::vector<Card> deck = SolitaireEngine::BuildDeck(suitCount);
            SolitaireEngine::Shuffle(deck, random);
            try {
                SolitaireEngine::DealText::Apply(deck, *text);
                dealIdentity = {};
                if (settings.isCalendarGame) {
                    dealIdentity.kind = DealIdentity::Kind::Challenge;
                    dealIdentity.day = settings.calendarGameDay;
                    dealIdentity.month = settings.calendarGameMonth;
                    dealIdentity.year = settings.calendarGameYear;
                } else {
                    dealIdentity.kind = DealIdentity::Kind::Winning;
                }
                return deck;
            } catch (const SolitaireEngine::TextFormatError& e) {
                // The player gets a numbered random deal instead.
                Log(std::string("Deal text not applied, dealing a random deal: ") + e.what());
            }
        }
    }
    const std::uint32_t number = requested ? *requested : DrawDealNumber();
    dealIdentity = {DealIdentity::Kind::Number, number};
    return SolitaireEngine::DealNumber::Deck(number, suitCount);
}

int StageManager::GetSuitCount() const {
    return SuitCountOf(settings.cardPlayInGame);
}

void StageManager::InitSolitaire() {
    dealSuitCount = SuitCountOf(settings.cardPlayInGame);
    std::vector<Card> deck = DealDeck(dealSuitCount);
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
    // With its suit count: the number alone does not give the same cards elsewhere.
    hud.SetDealName(GetDealName() + " \u00b7 " + SuitCountText(dealSuitCount));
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
    playedSteps.clear();
    undoableSteps = 0;
    StoreGame();
    table.ResetView();
    viewer.Restart(solitaire->GetStartingCardsId(), [this] { OnGameRestarted(); });
    hud.SetSolutionAvailable(solver != nullptr);
}

// Whatever the last deal still had going ends here, whichever way the next deal or restart was reached.
void StageManager::LeaveDeal(bool isResume) {
    if (isWinPending) {
        RecordWin();
    }
    if (!isResume && solitaire && settings.isGameStarted && !managerLogic.isGameWin &&
        !managerLogic.IsGameStopped()) {
        // Left unfinished: a game not won, in the list and in the losing streak alike.
        ListGame(false);
        managerLogic.SetStatsStreak(false);
    }
    ++generation;
    ++winSequence;
    delayed.Clear();
    Cancel(autoCompleteSolve);
    EndHelpSolves();
    isWinPending = isAutoCompleteOfferPending = isSolutionPlaying = isAutoCompleting = isRunCheckPending =
        false;
    // Older steps would not fit the table any more.
    ForgetUndo();
    commandUpdater.Reset();
    playedSteps.clear();
    undoableSteps = 0;
    playbackSteps.clear();
    playbackDone = 0;
    heldCompletion.clear();
    hintsUsed = false;
    pendingResume.reset();
    isClockHeld = false;
}

void StageManager::OnGameRestarted() {
    Debug("cards are dealt");
}

// Frame step ------------------------------------------------------------------------------------------

void StageManager::Update(float dt) {
    if (isDealPending) {
        InitGenegal();
    }
    if (pendingResume && !table.IsDealing() && !table.IsCardsMoving()) {
        ReplayResume();
    }
    if (IsHeldCompletionDue()) {
        const std::vector<ContractCommand> left = std::move(heldCompletion);
        heldCompletion.clear();
        PlayCompletion(left);
    }
    if (solitaire) {
        if (settings.isGameStarted && !managerLogic.isGameWin) {
            // The clock and its timers stop while the player looks at something else than the table, waits
            // on a search of the solver, and after a resume until the player goes on.
            if (!isClockHeld && !windows.IsTableCovered() && !hud.IsMenuOpen() && !IsSearching()) {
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
    KeepPositionSolved();
    ShowSearchProgress(dt);
}

double StageManager::SecondsToNextStep() const {
    const bool solving =
        dealSolve.job || positionSolve.job || howSolve.job || rewindSolve.job || autoCompleteSolve.job;
    const bool playing = commandUpdater.HasNext() && !commandUpdater.IsPaused();
    if (isDealPending || resumeGame || pendingResume || isRunCheckPending || solving || playing ||
        IsHeldCompletionDue()) {
        return 0;
    }
    double next = delayed.SecondsToNext();
    if (solitaire && settings.isGameStarted && !managerLogic.isGameWin && !isClockHeld &&
        !windows.IsTableCovered() && !hud.IsMenuOpen()) {
        // A frame that wakes a hair early (rounding) asks again for the next one.
        const double second = std::floor(managerLogic.timer) + 1 - managerLogic.timer;
        // The time penalty follows the clock's whole seconds, so the next second covers it too.
        next = std::min(next, second);
        if (settings.isAutoHintSet && managerLogic.isAllowBlinkHint) {
            next = std::min(next, static_cast<double>(managerLogic.hintTimer.Remaining()));
        }
    }
    return next;
}

void StageManager::IncreaseTimers(float dt) {
    managerLogic.timer += dt;
    hud.SetTime(static_cast<int>(managerLogic.timer));
    // The time penalty follows the clock's whole seconds.
    managerLogic.Refresh();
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
    // The score server's replay starts a completion only where this holds: one rule for both.
    return solitaire && GameScore::MayAutoComplete(*solitaire);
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
        // A playback's steps are not kept for undo, so neither are the runs they complete (nor those of a
        // completion waiting to go on).
        if (isSolutionPlaying || isAutoCompleting || !heldCompletion.empty()) {
            executor.Execute(row, false);
            SavedStep step;
            step.kind = SavedStep::Kind::CompletedRun;
            step.column = column;
            playedSteps.push_back(step);
        } else {
            // Counted first, so the stored game holds the moves of the run.
            for (size_t card = 0; card < row->Count(); ++card) {
                managerLogic.AddMoves();
            }
            SavedStep step;
            step.kind = SavedStep::Kind::CompletedRun;
            step.column = column;
            Keep(row, step);
            continue;
        }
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
    hud.SetSolutionAvailable(solver != nullptr);
    if (solver == nullptr) {
        return;
    }
    dealSolve = StartSolve(solitaire->GetData(), SolveReach::Game);
}

StageManager::SolveRequest StageManager::StartSolve(const SolitaireEngine::Data& from, SolveReach reach) {
    SolveRequest request;
    request.job = solver->StartFrom(from, settings.isOneCardSet, false, reach);
    request.generation = generation;
    request.revision = revision;
    return request;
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
        const auto outcome = dealSolve.job->Outcome();
        dealSolve.job.reset();
        dealSolution = std::move(result);
        if (!dealSolution) {
            Log("No solution found for this deal");
        }
        // The dealt table is also the table as it stands until the first change.
        if (dealSolve.generation == generation) {
            Learn(dealSolve.revision, outcome, dealSolution);
        }
    }
    PollHelpSolvers();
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
    const std::vector<ContractCommand> steps = std::move(*autoCompleteSolution);
    autoCompleteSolution.reset();
    PlayCompletion(steps);
}

void StageManager::PlayCompletion(const std::vector<ContractCommand>& line) {
    managerLogic.isAllowBlinkHint = false;
    viewer.UnblinkAll();
    table.SetSpeedKind(SpeedKind::AutoComplete);
    playbackSteps.clear();
    playbackDone = 0;
    auto list = ToPlayback(line, true, &playbackSteps);
    // Each played step joins the record as it runs: a completion cut short records only what it played.
    auto steps = std::make_shared<std::vector<ContractCommand>>(line);
    auto played = std::make_shared<std::size_t>(0);
    // The played steps are not undoable: older undo steps would no longer fit the table.
    ForgetUndo();
    isAutoCompleting = true;
    hud.setTrigger(false, nullptr);
    commandUpdater.Reset();
    // A run the last step completed leaves before the next step, as it would have.
    isRunCheckPending = true;
    // Stored with the steps still to play: a game left now comes back going on with them.
    StoreGame();
    commandUpdater.ExecuteList(
        list,
        [this, steps, played] {
            RecordPlayed();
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
            StoreGame();
        },
        nullptr);
}

std::vector<StageManager::ContractCommand> StageManager::CompletionLeft() const {
    std::vector<ContractCommand> left;
    for (std::size_t i = playbackDone; i < playbackSteps.size(); ++i) {
        left.emplace_back(SolitaireEngine::Model::State::Move, playbackSteps[i].card, playbackSteps[i].destination);
    }
    return left;
}

bool StageManager::IsHeldCompletionDue() const {
    return !heldCompletion.empty() && solitaire && !pendingResume && !resumeGame && !isDealPending &&
           !isClockHeld && !windows.IsTableCovered() && !hud.IsMenuOpen() && !table.IsCardsMoving();
}

std::vector<CommandPtr> StageManager::ToPlayback(const std::vector<ContractCommand>& steps, bool isAutoComplete,
                                                 std::vector<SavedStep>* played) {
    std::vector<CommandPtr> list;
    for (const ContractCommand& step : steps) {
        if (played != nullptr) {
            SavedStep saved;
            saved.kind = step.action == SolitaireEngine::Model::State::ShiftDeckOnece ? SavedStep::Kind::StockRow
                         : isAutoComplete ? SavedStep::Kind::CompletionMove
                                          : SavedStep::Kind::PlayedMove;
            saved.card = step.idFrom;
            saved.destination = step.idTo;
            played->push_back(saved);
        }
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

// The win sequence: the time bonus and the booking (RecordWin), the win window, the celebration when it
// is on, then the result. Its sounds wait their turn on the one channel, so each is heard whole.
void StageManager::OnGameCompleted() {
    if (managerLogic.isGameWin) {
        return;
    }
    RecordWin();
    PlayInTurn(SoundKind::Win);
    hud.SetSolutionLayout(false);
    // The player may leave while the win window or the celebration runs; what follows them belongs to
    // this sequence only.
    windows.ShowWin([this, forSequence = winSequence] {
        if (forSequence == winSequence) {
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
    ListGame(true);
    services.SaveProgress();
    StoreGame();
}

void StageManager::AddScoreTimeBonus() {
    // The won score carries the time bonus of the whole seconds played (GameScore::WonScore).
    managerLogic.Refresh();
}

void StageManager::OnCardDance() {
    if (settings.isCongratsScreenSet) {
        PlayInTurn(SoundKind::Claps);
        table.ShowDance([this, forSequence = winSequence] {
            if (forSequence == winSequence) {
                OnGameCompletedAction();
            }
        });
    } else {
        OnGameCompletedAction();
    }
}

// The end of a game, won (the last step of the win sequence) or given up: the result is shown, for a
// daily challenge the top players. What comes after a game's end starts from here.
void StageManager::OnGameCompletedAction() {
    PlayInTurn(SoundKind::Shift);
    if (settings.isCalendarGame) {
        windows.PopUpReturnToCalendar();
    } else {
        windows.PopUpReturnToMenu();
    }
}

void StageManager::SetStopStatsAndSetting() {
    if (managerLogic.SetStopStatsAndSetting()) {
        if (!managerLogic.isGameWin) {
            ListGame(false);
        }
        services.SaveProgress();
        StoreGame();
    }
}

// Leaving -----------------------------------------------------------------------------------------------

void StageManager::ResetActivity() {
    if (isWinPending) {
        RecordWin();
    }
    // A win window or celebration still running leads nowhere now.
    ++winSequence;
    if (isAutoCompleteOfferPending || autoCompleteSolve.job) {
        // The offer was not made yet; it may come when play goes on.
        managerLogic.isAllowAutoComplete = true;
    }
    isAutoCompleteOfferPending = false;
    Cancel(autoCompleteSolve);
    delayed.Clear();
    if (isAutoCompleting) {
        // Cut short here; what it had still to play goes on when the player comes back to the table.
        heldCompletion = CompletionLeft();
    }
    isSolutionPlaying = isAutoCompleting = isRunCheckPending = false;
    EndHelpSolves();
    ForgetUndo();
    commandUpdater.Reset();
    viewer.UnblinkAll();
    table.ResetView();
    hud.SetSolutionLayout(false);
    StoreGame();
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
    if (dealSolution->size() <= 5) {
        return;
    }
    for (size_t i = 0; i + 5 < dealSolution->size(); ++i) {
        const ContractCommand& played = (*dealSolution)[i];
        SavedStep step;
        if (played.action == SolitaireEngine::Model::State::ShiftDeckOnece) {
            step.kind = SavedStep::Kind::StockRow;
        } else {
            step.card = played.idFrom;
            step.destination = played.idTo;
        }
        for (const CommandPtr& command : ToPlayback({played}, false)) {
            Keep(command, step);
        }
        table.ClearAllMoves();
        SendCompletedRuns();
    }
}

// Helpers -----------------------------------------------------------------------------------------------

void StageManager::Play(SoundKind kind) {
    if (settings.isSoundSet && !isReplaying) {
        sound.Play(kind);
    }
}

void StageManager::PlayInTurn(SoundKind kind) {
    if (settings.isSoundSet) {
        sound.Queue(kind);
    }
}

void StageManager::Log(const std::string& line) {
    services.Log(line);
}

// The game in progress ----------------------------------------------------------------------------------

void StageManager::Keep(const CommandPtr& command, const SavedStep& step) {
    ExecuteUndoable(command);
    playedSteps.push_back(step);
    ++undoableSteps;
    StoreGame();
}

void StageManager::RecordPlayed() {
    if (playbackDone < playbackSteps.size()) {
        playedSteps.push_back(playbackSteps[playbackDone++]);
    }
}

void StageManager::ForgetUndo() {
    executor.Reset();
    undoTables.clear();
    undoableSteps = 0;
}

bool StageManager::HasGameInProgress() const {
    // A game in the short wait before its win is still kept: resumed, its complete table wins at once.
    return solitaire && !isDealPending && settings.isGameStarted && !managerLogic.isGameWin &&
           !managerLogic.IsGameStopped();
}

SavedGame StageManager::SaveGame() const {
    SavedGame game;
    game.deck = SolitaireEngine::ConvertDeckToString(cardContainer);
    game.suitCount = dealSuitCount;
    game.isStandard = settings.isStandardSet;
    game.isCumulativeVegas = settings.isComulativeVegasSet;
    game.isOneCard = settings.isOneCardSet;
    game.identity = dealIdentity;
    if (settings.isCalendarGame) {
        game.calendarData = settings.calendarData;
        game.calendarTryEarnPoints = settings.calendarTryEarnPoints;
    }
    game.steps = playedSteps;
    game.undoableSteps = static_cast<int>(undoableSteps);
    for (const ContractCommand& step : isAutoCompleting ? CompletionLeft() : heldCompletion) {
        game.completionLeft.push_back({SavedStep::Kind::CompletionMove, step.idFrom, step.idTo, 0});
    }
    game.moves = managerLogic.moves;
    game.score = managerLogic.score;
    game.time = managerLogic.timer;
    game.deckTurns = managerLogic.countDeckTurn;
    game.isGameStarted = settings.isGameStarted;
    // A completion still being sought or about to be offered was not offered yet.
    game.autoCompleteOffered =
        !managerLogic.isAllowAutoComplete && !autoCompleteSolve.job && !isAutoCompleteOfferPending;
    game.hintsUsed = hintsUsed;
    return game;
}

void StageManager::StoreGame() {
    // A replay or a playback is not the player's game; the stored one stays as it was.
    // The automatic completion is the player's: stored as it goes, with the steps it has still to play.
    if (gameStore == nullptr || pendingResume || resumeGame || isReplaying || isSolutionPlaying) {
        return;
    }
    if (HasGameInProgress()) {
        gameStore->Store(SaveGame());
    } else {
        gameStore->Forget();
    }
}

void StageManager::ListGame(bool won) {
    stats.AddLastGame({GetDealName(), won, managerLogic.score, static_cast<int>(managerLogic.timer)});
}

std::string StageManager::GetDealName() const {
    switch (dealIdentity.kind) {
    case DealIdentity::Kind::Winning:
        return "Winning deal";
    case DealIdentity::Kind::Challenge: {
        auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
        return "Daily challenge " + std::to_string(dealIdentity.year) + "-" + two(dealIdentity.month) + "-" +
               two(dealIdentity.day);
    }
    default:
        return "Deal #" + std::to_string(dealIdentity.number);
    }
}

bool StageManager::Resume(const SavedGame& game, std::string* error) {
    try {
        SavedGameReplay::ReadDeck(game);
        GameSettings mode = settings;
        mode.isStandardSet = game.isStandard;
        mode.isComulativeVegasSet = game.isCumulativeVegas;
        mode.isOneCardSet = game.isOneCard;
        SavedGameReplay::Play(game, mode);
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return false;
    }
    // Dealt like any new deal: the old card items go at the end of this frame, the cards come on the next.
    viewer.UnblinkAll();
    table.RemoveCards();
    isDealPending = true;
    resumeGame = game;
    Log("Resuming a stored game: " + std::to_string(game.steps.size()) + (game.steps.size() == 1 ? " step" : " steps"));
    return true;
}

void StageManager::DealStoredGame(const SavedGame& game) {
    settings.isStandardSet = game.isStandard;
    settings.isComulativeVegasSet = game.isCumulativeVegas;
    settings.isOneCardSet = game.isOneCard;
    settings.isCalendarGame = game.identity.kind == DealIdentity::Kind::Challenge;
    if (settings.isCalendarGame) {
        settings.calendarGameDay = game.identity.day;
        settings.calendarGameMonth = game.identity.month;
        settings.calendarGameYear = game.identity.year;
        settings.calendarData = game.calendarData;
        settings.calendarTryEarnPoints = game.calendarTryEarnPoints;
    }
    std::vector<Card> deck = SavedGameReplay::ReadDeck(game);
    cardContainer = deck;
    commandBuilder.reset();
    solitaire = std::make_unique<Solitaire>(std::move(deck), std::vector<ContractCommand>{}, random);
    dealSolution.reset();
    autoCompleteSolution.reset();
    ++revision;
    dealIdentity = game.identity;
    dealSuitCount = game.suitCount;
}

// The record of play goes on from the stored steps, so a resumed challenge still proves its score. The
// stored steps leave out what was undone; without its undo a step changes neither table nor payments.
void StageManager::Record(const SavedStep& step) {
    switch (step.kind) {
    case SavedStep::Kind::Move:
        playRecord.Move(step.card, step.destination);
        break;
    case SavedStep::Kind::StockRow:
        playRecord.StockRow();
        break;
    case SavedStep::Kind::PlayedMove:
    case SavedStep::Kind::CompletionMove:
        playRecord.AutoMove(step.card, step.destination);
        break;
    case SavedStep::Kind::CompletedRun:
        // Runs leave by themselves; they are no step of the record.
        break;
    }
}

void StageManager::ReplayResume() {
    const SavedGame game = std::move(*pendingResume);
    pendingResume.reset();
    isReplaying = true;
    table.SetSpeedKind(SpeedKind::Move);
    const std::size_t firstUndoable = game.steps.size() - static_cast<std::size_t>(game.undoableSteps);
    for (std::size_t i = 0; i < game.steps.size(); ++i) {
        CommandPtr command = SavedGameReplay::Build(*commandBuilder, *solitaire, game.steps[i]);
        if (!command) {
            // Checked before the deal; the table cannot differ from the checking one.
            throw ContractError("stored step no longer fits the table");
        }
        executor.Execute(command, i >= firstUndoable);
        table.ClearAllMoves();
        playedSteps.push_back(game.steps[i]);
        Record(game.steps[i]);
    }
    undoableSteps = static_cast<std::size_t>(game.undoableSteps);
    isReplaying = false;
    ++revision;

    managerLogic.moves = game.moves;
    // The score follows from the replayed steps' payments and the clock, not from the stored number.
    managerLogic.timer = static_cast<float>(game.time);
    managerLogic.Refresh();
    managerLogic.countDeckTurn = game.deckTurns;
    managerLogic.isAllowAutoComplete = !game.autoCompleteOffered;
    settings.isGameStarted = game.isGameStarted;
    hintsUsed = game.hintsUsed;
    hud.SetMove(game.moves);
    hud.SetScore(managerLogic.score);
    hud.SetTime(static_cast<int>(game.time));
    // A run completed by the last step but not yet sent away leaves now, as it would have.
    isRunCheckPending = true;
    for (const SavedStep& step : game.completionLeft) {
        heldCompletion.emplace_back(SolitaireEngine::Model::State::Move, step.card, step.destination);
    }
    StoreGame();
}

void StageManager::Debug(const std::string& line) {
    services.Debug(line);
}
