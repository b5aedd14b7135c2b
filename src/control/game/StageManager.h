#pragma once

#include "commands/CommandBuilder.h"
#include "commands/CommandExecutor.h"
#include "commands/CommandListUpdater.h"
#include "commands/IManagerBaseCommands.h"
#include "commands/IViewBaseCommands.h"
#include "control/game/DelayedSteps.h"
#include "scoring/PlayRecord.h"
#include "control/game/SavedGame.h"
#include "control/interfaces/ICardActions.h"
#include "control/interfaces/IHUDActions.h"
#include "control/interfaces/ISolverService.h"
#include "control/scoring/ManagerLogic.h"
#include "engine/Solitaire.h"
#include "engine/utility/Random.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IGameHud;
class IGameWindows;
class IGameFlow;
class ISoundPlayer;
class IServices;
class IGameStore;
class ITableView;
class WinningDeals;
struct GameSettings;
struct StatsSettings;
enum class SoundKind;

// Everything the controller works with that lives outside it. The solver and the winning deals may be
// absent: then "Show me how to win" and the automatic completion are never offered, and every deal is
// a random one.
struct StageServices {
    GameSettings& settings;
    StatsSettings& stats;
    IViewBaseCommands& viewer;
    ITableView& table;
    IGameHud& hud;
    IGameWindows& windows;
    IGameFlow& flow;
    ISoundPlayer& sound;
    IServices& services;
    SolitaireEngine::Utility::Random& random;
    ISolverService* solver = nullptr;
    const WinningDeals* winningDeals = nullptr;
    // Keeps the game in progress between runs; absent: nothing is kept.
    IGameStore* gameStore = nullptr;
};

// The game controller: it owns the engine, the undo stack, the command list player, the command builder
// and the bookkeeping of the current deal, and drives a game from the deal to its end.
//
// Sections: life cycle, frame step, end of a game, leaving, player actions (ICardActions), buttons
// (IHUDActions), engine-side steps (IManagerBaseCommands), hints and solutions.
class StageManager : public ICardActions, public IHUDActions, public IManagerBaseCommands {
public:
    using ContractCommand = SolitaireEngine::Model::ContractCommand;
    using Card = SolitaireEngine::Model::Card;

    explicit StageManager(StageServices services);
    ~StageManager() override;
    StageManager(const StageManager&) = delete;
    StageManager& operator=(const StageManager&) = delete;

    // The controller of the running scene, or nullptr.
    static StageManager* instance;

    // Life cycle ----------------------------------------------------------------------------------
    // After every scene object exists: no game yet, the main menu shows.
    void Start();
    // Clears the table; the new deal is built on the next frame, once the old card items are gone.
    void OnNewGame();
    // The same cards again, everything of the deal restored.
    void OnRestartGame();
    void OnGameRestarted();
    // The player is back at the table: a resumed game's clock runs again.
    void OnContinueGame() { isClockHeld = false; }
    void OnPause() {}
    // The next random deal is deal `number` (1 .. 2^32-1) instead of a drawn one.
    void RequestDealNumber(std::uint32_t number) { requestedDealNumber = number; }
    // Deals a stored game in progress and replays its steps once its cards lie on the table, the last
    // ones as the undo stack. False, with nothing changed, when the game cannot be replayed (a damaged
    // deck, a step the rules refuse); `error` then says why.
    bool Resume(const SavedGame& game, std::string* error = nullptr);
    bool IsResumePending() const { return resumeGame.has_value() || pendingResume.has_value(); }
    // A deal the player has acted on and not yet finished: what the stored game in progress holds.
    bool HasGameInProgress() const;
    // The game in progress as it would be stored now.
    SavedGame SaveGame() const;
    // Where the current deal comes from, and its name for the player ("Deal #12345").
    const DealIdentity& GetDealIdentity() const { return dealIdentity; }
    std::string GetDealName() const;
    // Stores the game in progress, or forgets the stored one when there is none.
    void StoreGame();

    // The frame step: the deal waiting to be built, game time, the score and idle-hint timers, the
    // completion checks, completed runs, the command list player, timed steps and solver results.
    void Update(float dt);
    // Seconds until the frame step next has something to do without input (0: at the next frame, while a
    // deal is built, a list plays or a solver works; infinity: nothing): the clock's next second, the
    // score and idle-hint timers, the next timed step.
    double SecondsToNextStep() const;

    // End of a game -------------------------------------------------------------------------------
    bool IsRuleAprooveAutoComplete() const;
    void PopUpAutoComplete();
    void OnAuto();
    void OnManual();
    void AutoCompleteGame();
    void OnGameCompleted();
    void AddScoreTimeBonus();
    void OnCardDance();
    void OnGameCompletedAction();
    // The end-of-game bookkeeping, once per deal, then the settings and statistics are stored. The
    // result windows' buttons call it; after the game's own end it changes nothing.
    void SetStopStatsAndSetting();

    // Leaving -------------------------------------------------------------------------------------
    void ResetActivity();
    void GeneralNewGame();
    void GeneralRestartGame();
    void GeneralBackToMenu();
    void GeneralBackToCalendar();
    void GeneralBackToSettings();
    void LoadCalendarScene();
    // Developer control: plays all but the last five steps of the deal's solution at once.
    void OnComplete80();
    void ResetBlinkCard() { managerLogic.ResetBlinkCard(); }

    // ICardActions ----------------------------------------------------------------------------------
    void OnClickCard(int id, int parent_id) override;
    void OnDropCard(int id, int parent_id, const std::vector<int>& nearest_cards_id) override;
    void OnClickDeck() override;
    // A completion held until the player is back at the table counts too: nothing but it may follow.
    bool IsPlayingBack() const override {
        return isSolutionPlaying || isAutoCompleting || !heldCompletion.empty();
    }
    void OnTurnDeck() override;
    void OnClickAnywhere() override;
    CommandPtr CompleteCardSpider(int id, int parent_id, int best_place_id) override;
    CommandPtr AddMoveCard(int id, int best_place_id, int parent_id) override;
    void ExecuteRow(const CommandPtr& row) override;

    // IHUDActions -----------------------------------------------------------------------------------
    void OnBackToMenuPressed() override;
    void OnShowManualPressed() override;
    void OnOptionsPressed() override;
    void OnSolutionPressed() override;
    void OnNewGamePressed() override;
    void OnRestartPressed() override;
    // A game with moves on it is not left without asking: `leave` runs at once or after the player's Ok.
    void ConfirmLeave(const std::string& heading, std::function<void()> leave);
    void OnDailyChallengePressed() override;
    void OnStatisticPressed() override;
    void OnHintsPressed() override;
    void OnUndoPressed() override;
    void OnNoUsefulHintsPressed() override;
    void OnExitSolution() override;
    bool HasHint() const override;
    void OnPauseSolutionPressed() override;
    void OnPlaySolutionPressed(int speed) override;
    void OnUndoToWinnablePressed() override;
    void OnCancelSearchPressed() override;

    // IManagerBaseCommands --------------------------------------------------------------------------
    void Move(int idFrom, int idTo) override;
    void TurnCard(int id) override;
    int ShiftDeck() override;
    void UndoShiftDeck() override;
    void ReverseDeck(bool isOpenCard) override;
    void Score(int score) override;
    void SetThronCardMove(int id, bool isMoved) override;
    void SetCommunityCardMove(int id, bool isMoved) override;

    // Hints and solutions ---------------------------------------------------------------------------
    std::vector<ContractCommand> GetHints() const;
    // The card (or stock group) the idle hint blinks, or -1 when there is none.
    int GetRandomHint();
    void ShowSolution();
    // The solution of the current deal from its dealt position, once the solver has found one.
    const std::optional<std::vector<ContractCommand>>& GetDealSolution() const { return dealSolution; }
    // The solver's winning line from the table as it stands, once the background solve has found one.
    const std::vector<ContractCommand>* GetPositionLine() const;
    // The solver searched every position reachable from the table as it stands and none is won.
    bool IsPositionLost() const;
    // A search the player waits on ("Show me how to win", or the undo back to a winnable table) runs.
    bool IsSearching() const { return howSolve.job != nullptr || rewindSolve.job != nullptr; }

    // Read-only views -------------------------------------------------------------------------------
    SolitaireEngine::Solitaire* GetSolitaire() { return solitaire.get(); }
    const SolitaireEngine::Solitaire* GetSolitaire() const { return solitaire.get(); }
    CommandExecutor& GetExecutor() { return executor; }
    CommandListUpdater& GetCommandUpdater() { return commandUpdater; }
    ManagerUtils::ManagerLogic& GetManagerLogic() { return managerLogic; }
    // The steps of the current deal, for the score server.
    const PlayRecord& GetPlayRecord() const { return playRecord; }
    // The suit count deals are made with: 1, 2 or 4.
    int GetSuitCount() const;
    const std::vector<Card>& GetCardContainer() const { return cardContainer; }
    const DealGrid& GetDealContract() const { return dealContract; }
    bool IsDealPending() const { return isDealPending; }

private:
    // Forgets a found completion that no longer fits the table; true when it did.
    bool DropStaleAutoComplete();
    // A solve in flight and what it was asked for.
    struct SolveRequest {
        std::unique_ptr<ISolveJob> job;
        int generation = 0;
        int revision = 0;
    };
    // Asks the solve to stop and lets it wind down without holding up the frame.
    void Cancel(SolveRequest& request);
    SolveRequest StartSolve(const SolitaireEngine::Data& from, SolveReach reach);

    // What the solver knows about the table as it stands, kept up to date after each change.
    struct PositionAnswer {
        bool isKnown = false;
        int revision = -1;
        SolitaireEngine::Solving::SolverOutcome outcome = SolitaireEngine::Solving::SolverOutcome::GaveUp;
        std::optional<std::vector<ContractCommand>> line;
        // The table after the line's first step.
        std::unique_ptr<SolitaireEngine::Data> afterFirst;
    };
    void KeepPositionSolved();
    // The player took the known line's first step: the rest of it is the line of the new table.
    bool FollowsKnownLine();
    void Learn(int forRevision, SolitaireEngine::Solving::SolverOutcome outcome,
               const std::optional<std::vector<ContractCommand>>& line);
    std::optional<ContractCommand> SolverHint() const;
    void PollHelpSolvers();
    void OnHowToWinAnswer(SolitaireEngine::Solving::SolverOutcome outcome,
                          std::optional<std::vector<ContractCommand>> line);
    void StartRewindStep();
    void OnRewindAnswer(SolitaireEngine::Solving::SolverOutcome outcome);
    void ShowSearchProgress(float dt);
    void EndSearch();
    void EndHelpSolves();
    void PlayLineFromHere(const std::vector<ContractCommand>& line);
    void ShowLostAnswer();

    // Undo with the engine's table kept before each undoable step, so the history can be searched.
    void ExecuteUndoable(const CommandPtr& command);
    void UndoOnce();

    void InitGenegal();
    // `isResume`: the deal that follows is the same game, stored and dealt again.
    void LeaveDeal(bool isResume = false);
    void ListGame(bool won);
    void InitSolitaire();
    void InitViewer();
    void InitHUD();
    std::optional<std::string> ChooseDealText(int suitCount);

    void IncreaseTimers(float dt);
    void CheckFinihUpdate();
    void runAter(double seconds, void (StageManager::*step)());
    void PollSolvers();
    void StartDealSolve();
    void StartAutoCompleteSolve();
    void OnAutoCompleteSolved(std::optional<std::vector<ContractCommand>> result, int revision);
    void RecordWin();
    // The commands that play a solver's steps on the current table.
    // `played`, when given, receives the step each command makes, for the stored game.
    std::vector<CommandPtr> ToPlayback(const std::vector<ContractCommand>& steps, bool isAutoComplete,
                                       std::vector<SavedStep>* played = nullptr);
    // Plays the automatic completion's steps from the table as it stands, not undoable, each joining the
    // record and the stored game as it runs.
    void PlayCompletion(const std::vector<ContractCommand>& steps);
    // A completion left in the middle goes on once the player is back at the table.
    bool IsHeldCompletionDue() const;
    // The steps the completion under way has still to play.
    std::vector<ContractCommand> CompletionLeft() const;
    // A command of a playback has run: its step joins the steps of the table, not undoable.
    void RecordPlayed();
    void SendCompletedRuns();

    void Play(SoundKind kind);
    // After what sounds now has been heard whole (the sounds of the win sequence).
    void PlayInTurn(SoundKind kind);
    // The first action of a deal makes it a game in progress.
    void CountGame() {
        const bool started = settings.isGameStarted;
        managerLogic.StartCountGame();
        if (!started) {
            StoreGame();
        }
    }
    void ExecuteMove(int id, int destination, int parent_id);
    // Runs an undoable step and keeps it for the stored game in progress.
    void Keep(const CommandPtr& command, const SavedStep& step);
    // The undo stack emptied: the steps stay on the table but can no longer be undone.
    void ForgetUndo();
    void ReplayResume();
    void Record(const SavedStep& step);
    void DealStoredGame(const SavedGame& game);
    std::uint32_t DrawDealNumber();
    std::vector<Card> DealDeck(int suitCount);
    void Log(const std::string& line);
    void Debug(const std::string& line);

    GameSettings& settings;
    StatsSettings& stats;
    IViewBaseCommands& viewer;
    ITableView& table;
    IGameHud& hud;
    IGameWindows& windows;
    IGameFlow& flow;
    ISoundPlayer& sound;
    IServices& services;
    SolitaireEngine::Utility::Random& random;
    ISolverService* solver;
    const WinningDeals* winningDeals;
    IGameStore* gameStore;

    std::unique_ptr<SolitaireEngine::Solitaire> solitaire;
    CommandExecutor executor;
    CommandListUpdater commandUpdater;
    std::unique_ptr<CommandBuilder> commandBuilder;
    ManagerUtils::ManagerLogic managerLogic;
    std::vector<Card> cardContainer;
    DealGrid dealContract;

    DelayedSteps delayed;
    PlayRecord playRecord;
    bool isDealPending = false;
    // Counts deals and restarts: a timed step of an earlier deal never acts on a later one.
    int generation = 0;
    // Counts win sequences left behind (every leaving and every deal): a win window or celebration of
    // one that was left leads to nothing.
    int winSequence = 0;
    // Counts changes of the engine's table, so a solver result for an older table is not used.
    int revision = 0;
    // A player action or a played step may have completed a run; checked once the cards have landed.
    bool isRunCheckPending = false;
    bool isSolutionPlaying = false;
    bool isAutoCompleting = false;
    bool isWinPending = false;
    // The deal kind (winning deal or random) of the deal on the table.
    bool dealWinningMode = false;
    bool isAutoCompleteOfferPending = false;

    DealIdentity dealIdentity;
    // The suit count the deal was dealt with; the setting may have changed since, for the next deal.
    int dealSuitCount = 1;
    std::optional<std::uint32_t> requestedDealNumber;
    // Every step that changed the table since the deal, in order; the last `undoableSteps` of them are
    // the undo stack.
    std::vector<SavedStep> playedSteps;
    std::size_t undoableSteps = 0;
    // The steps of the playback under way, in order, and how many of them have run.
    std::vector<SavedStep> playbackSteps;
    std::size_t playbackDone = 0;
    // The steps of an automatic completion left in the middle (for the menu, or stored and resumed): it
    // goes on, as nothing but the completion may follow its first step.
    std::vector<ContractCommand> heldCompletion;
    bool hintsUsed = false;
    // A stored game waiting for its dealt cards to land before its steps are replayed.
    std::optional<SavedGame> pendingResume;
    // A checked stored game, dealt on the next frame like a new deal.
    std::optional<SavedGame> resumeGame;
    bool isReplaying = false;
    // A resumed game waits under the menu: its clock starts when the player continues it.
    bool isClockHeld = false;

    SolveRequest dealSolve;
    // The background solve of the table as it stands, and what it found.
    SolveRequest positionSolve;
    PositionAnswer position;
    bool isLostNoticeShown = false;
    // The table "Show me how to win" answered lost for: its undo offer shows even with the warning off.
    int lostAnsweredRevision = -1;
    // "Show me how to win" from the table as it stands.
    SolveRequest howSolve;
    // The undo history searched from its latest table back: the depth of the table being solved.
    SolveRequest rewindSolve;
    size_t rewindDepth = 0;
    float searchSeconds = 0;
    bool isSearchProgressShown = false;
    // The engine's table before each step on the undo stack, oldest first.
    std::vector<SolitaireEngine::Data> undoTables;
    std::vector<std::unique_ptr<ISolveJob>> cancelledJobs;
    SolveRequest autoCompleteSolve;
    std::optional<std::vector<ContractCommand>> dealSolution;
    std::optional<std::vector<ContractCommand>> autoCompleteSolution;
    int autoCompleteRevision = 0;
};
