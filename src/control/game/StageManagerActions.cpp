// The player's actions, the in-game buttons, the engine-side steps of commands, hints and the solution
// playback of the game controller.
#include "commands/ViewCommands.h"
#include "control/game/StageManager.h"
#include "control/interfaces/IGameHud.h"
#include "control/interfaces/IGameWindows.h"
#include "control/interfaces/ISoundPlayer.h"
#include "control/interfaces/ITableView.h"
#include "engine/ContractError.h"
#include "settings/records/GameSettings.h"

#include <algorithm>

using SolitaireEngine::Data;
using SolitaireEngine::Model::State;

// ICardActions ------------------------------------------------------------------------------------------

void StageManager::ExecuteMove(int id, int destination, int parent_id) {
    table.SetSpeedKind(SpeedKind::Move);
    SavedStep step;
    step.card = id;
    step.destination = destination;
    managerLogic.AddMoves();
    Keep(commandBuilder->CreateMoveCardAndTryOpenParentCommand(id, destination, parent_id, true, true), step);
    playRecord.Move(id, destination);
    isRunCheckPending = true;
}

void StageManager::OnClickCard(int id, int parent_id) {
    CountGame();
    if (!settings.isAutoTapMoveSet || !solitaire || IsPlayingBack()) {
        return;
    }
    const std::vector<int> places = solitaire->FindUserPlace(id);
    if (!places.empty()) {
        ExecuteMove(id, places[static_cast<size_t>(random.Range(0, static_cast<int>(places.size()) - 1))],
                    parent_id);
        return;
    }
    Play(SoundKind::Error);
    executor.Execute(std::make_shared<ShakeCardCommand>(viewer, id), false);
}

void StageManager::OnDropCard(int id, int parent_id, const std::vector<int>& nearest_cards_id) {
    CountGame();
    if (!solitaire) {
        return;
    }
    if (IsPlayingBack()) {
        // A card the player still held when playback began goes home.
        executor.Execute(std::make_shared<MoveCardCommand>(viewer, id, parent_id, Data::NULL_CARD, false),
                         false);
        return;
    }
    for (int candidate : nearest_cards_id) {
        if (candidate == id || candidate == parent_id || candidate == Data::NULL_CARD) {
            throw ContractError("Invalid near card!");
        }
        if (solitaire->CanAttach(id, candidate)) {
            ExecuteMove(id, candidate, parent_id);
            return;
        }
    }
    Play(SoundKind::Error);
    executor.Execute(std::make_shared<MoveCardCommand>(viewer, id, parent_id, Data::NULL_CARD, false), false);
}

void StageManager::OnClickDeck() {
    if (!solitaire || solitaire->IsDeckEmpty() || IsPlayingBack()) {
        return;
    }
    CountGame();
    auto row = commandBuilder->CreateStockRowCommand();
    if (!row) {
        // The only refusal left with cards in the stock: a column is empty.
        Play(SoundKind::Error);
        hud.ShowNotification();
        return;
    }
    table.SetSpeedKind(SpeedKind::Deck);
    managerLogic.AddMoves();
    SavedStep step;
    step.kind = SavedStep::Kind::StockRow;
    Keep(row, step);
    playRecord.StockRow();
    isRunCheckPending = true;
}

void StageManager::OnTurnDeck() {
    if (!solitaire || solitaire->IsDeckEmpty() || IsPlayingBack()) {
        return;
    }
    CountGame();
    if (settings.isStandardSet || managerLogic.HasDeckTurn()) {
        ExecuteUndoable(commandBuilder->CreateTurnDeckCommand());
        managerLogic.AddMoves();
    } else {
        Play(SoundKind::Error);
    }
}

void StageManager::OnClickAnywhere() {
    viewer.UnblinkAll();
    CountGame();
}

CommandPtr StageManager::CompleteCardSpider(int id, int parent_id, int best_place_id) {
    CountGame();
    if (!commandBuilder) {
        return nullptr;
    }
    // Completed runs always leave, whatever the tap-to-move setting.
    table.SetSpeedKind(SpeedKind::Move);
    auto command =
        commandBuilder->CreateMoveCardAndTryOpenParentCommand(id, best_place_id, parent_id, true, true);
    managerLogic.AddMoves();
    return command;
}

CommandPtr StageManager::AddMoveCard(int id, int best_place_id, int parent_id) {
    if (!commandBuilder) {
        return nullptr;
    }
    return commandBuilder->CreateMoveCardAndTryOpenParentCommand(id, best_place_id, parent_id, true, false);
}

void StageManager::ExecuteRow(const CommandPtr& row) {
    if (!row) {
        return;
    }
    // A row the player dealt from the stock is an action like any other. The view also sends the rows
    // of completed runs this way; those leave by themselves and are no step of the record.
    CountGame();
    if (!solitaire) {
        executor.Execute(row, true);
        isRunCheckPending = true;
        return;
    }
    SavedStep step;
    step.kind = SavedStep::Kind::StockRow;
    std::array<int, 10> before{};
    for (int column = 0; column < 10; ++column) {
        before[static_cast<size_t>(column)] = solitaire->GetData().GetCountElementsInHolder(column);
    }
    const int dealtBefore = solitaire->GetData().DealtRowCount();
    const auto* built = dynamic_cast<const MoveBackRowCardCommands*>(row.get());
    if (built != nullptr && built->IsComplete()) {
        // A completed run: it left the column that holds its King.
        step.kind = SavedStep::Kind::CompletedRun;
    }
    ExecuteUndoable(row);
    if (step.kind == SavedStep::Kind::CompletedRun) {
        for (int column = 0; column < 10; ++column) {
            if (solitaire->GetData().GetCountElementsInHolder(column) < before[static_cast<size_t>(column)]) {
                step.column = column;
            }
        }
    }
    playedSteps.push_back(step);
    ++undoableSteps;
    StoreGame();
    if (solitaire->GetData().DealtRowCount() > dealtBefore) {
        playRecord.StockRow();
    }
    isRunCheckPending = true;
}

// IHUDActions -------------------------------------------------------------------------------------------

void StageManager::OnBackToMenuPressed() {
    if (settings.isCalendarGame) {
        windows.PopUpBackToCalendar();
    } else {
        GeneralBackToMenu();
    }
}

void StageManager::OnShowManualPressed() {
    windows.ShowManual();
}

void StageManager::OnOptionsPressed() {
    GeneralBackToSettings();
}

void StageManager::OnSolutionPressed() {
    Play(SoundKind::Up);
    viewer.UnblinkAll();
    ShowSolution();
}

void StageManager::OnNewGamePressed() {
    ConfirmLeave("NEW GAME", [this] { GeneralNewGame(); });
}

void StageManager::OnRestartPressed() {
    ConfirmLeave("REPLAY", [this] {
        Play(SoundKind::Up);
        GeneralRestartGame();
    });
}

void StageManager::ConfirmLeave(const std::string& heading, std::function<void()> leave) {
    if (!solitaire || managerLogic.moves == 0 || managerLogic.isGameWin) {
        leave();
        return;
    }
    windows.ShowDialog(heading, "It will end your current game.\nAre you sure?",
                       {{"OK", 1,
                         [this, leave] {
                             windows.Close();
                             leave();
                         }},
                        {"Cancel", 2, [this] {
                             // The deal kind chosen for the new game goes back to the one on the table.
                             settings.winingMode = dealWinningMode;
                             windows.Close();
                         }}});
}

void StageManager::OnDailyChallengePressed() {
    windows.PopUpBackToCalendar();
}

void StageManager::OnStatisticPressed() {
    windows.ShowStats();
}

void StageManager::OnHintsPressed() {
    // A hint lands every flight at once: in the middle of a row being dealt that would cut the deal short.
    if (IsPlayingBack() || table.IsDealing()) {
        return;
    }
    Play(SoundKind::Creack);
    CountGame();
    hintsUsed = true;
    StoreGame();
    const auto hints = GetHints();
    if (hints.empty()) {
        return;
    }
    table.ClearAllMoves();
    commandUpdater.Reset();
    std::vector<CommandPtr> list;
    for (const ContractCommand& hint : hints) {
        if (hint.action == State::ShiftDeckOnece) {
            viewer.BlinkCard(hint.idFrom);
            managerLogic.isAllowBlinkHint = false;
            return;
        }
        list.push_back(std::make_shared<MoveHintCommand>(viewer, hint.idFrom, hint.idTo));
    }
    table.SetSpeedKind(SpeedKind::Hint);
    hud.setTrigger(false, [this] {
        commandUpdater.Reset();
        table.ClearAllMoves();
        hud.HideTriggerLess();
    });
    commandUpdater.ExecuteList(list, nullptr, [this] { hud.HideTriggerLess(); });
}

void StageManager::OnUndoPressed() {
    if (IsPlayingBack()) {
        // Stopping the flights or taking steps back would leave the played list behind the table.
        return;
    }
    if (IsSearching()) {
        // The search looks at the undo history as it is.
        return;
    }
    if (table.IsDealing()) {
        // A row still being laid out card by card cannot be taken back halfway; the undo waits for it.
        return;
    }
    UndoOnce();
}

void StageManager::UndoOnce() {
    table.DisableBlinkEffect();
    managerLogic.isAllowBlinkHint = true;
    if (table.IsCardsMoving()) {
        table.ClearAllMoves();
    }
    table.SetStockUndo(true);
    // A run that an undo rebuilds stays until the next action; removing it again would undo nothing.
    isRunCheckPending = false;
    if (executor.HasCommands()) {
        int runsOnTable = 0;
        for (int column = 0; solitaire && column < Data::CONTAINER_COUNT; ++column) {
            runsOnTable += solitaire->HasCompletedRunAt(column) ? 1 : 0;
        }
        table.SetSpeedKind(SpeedKind::Undo);
        executor.Unexecute();
        if (!undoTables.empty()) {
            undoTables.pop_back();
        }
        playRecord.Undo(runsOnTable);
        if (undoableSteps > 0) {
            playedSteps.pop_back();
            --undoableSteps;
        }
        StoreGame();
    }
}

void StageManager::ExecuteUndoable(const CommandPtr& command) {
    // The history and the stack stay the same length; a stack reset elsewhere shows as a mismatch.
    if (undoTables.size() != executor.Count()) {
        undoTables.clear();
    }
    if (solitaire && undoTables.size() == executor.Count()) {
        undoTables.push_back(solitaire->GetData().Copy());
    }
    executor.Execute(command, true);
    if (undoTables.size() != executor.Count()) {
        undoTables.clear();
    }
}

void StageManager::OnNoUsefulHintsPressed() {
    managerLogic.isGameWin = false;
    SetStopStatsAndSetting();
    hud.SetSolutionLayout(false);
    OnGameCompletedAction();
}

void StageManager::OnExitSolution() {
    commandUpdater.Pause();
    windows.PopUpExitSolution();
}

bool StageManager::HasHint() const {
    return !GetHints().empty();
}

void StageManager::OnPauseSolutionPressed() {
    commandUpdater.Pause();
}

void StageManager::OnPlaySolutionPressed(int speed) {
    commandUpdater.Continue();
    table.SetSpeedKind(speed >= 3 ? SpeedKind::Solution3x
                                  : (speed == 2 ? SpeedKind::Solution2x : SpeedKind::Solution1x));
}

// IManagerBaseCommands ----------------------------------------------------------------------------------
// Before the first deal there is no engine; a command run then changes nothing.

void StageManager::Move(int idFrom, int idTo) {
    if (!solitaire) {
        return;
    }
    Play(SoundKind::Shift);
    solitaire->Move(idFrom, idTo);
    ++revision;
}

void StageManager::TurnCard(int id) {
    if (!solitaire) {
        return;
    }
    solitaire->TurnCard(id);
    ++revision;
}

int StageManager::ShiftDeck() {
    if (!solitaire) {
        return Data::NULL_CARD;
    }
    Play(SoundKind::Foley);
    ++revision;
    return solitaire->ShiftDeck();
}

void StageManager::UndoShiftDeck() {
    if (!solitaire) {
        return;
    }
    Play(SoundKind::Foley);
    solitaire->UndoShiftDeck();
    ++revision;
}

void StageManager::ReverseDeck(bool isOpenCard) {
    if (!solitaire) {
        return;
    }
    if (isOpenCard) {
        Play(SoundKind::Up);
        managerLogic.countDeckTurn -= 1;
    } else {
        Play(SoundKind::Down);
        managerLogic.countDeckTurn += 1;
    }
    solitaire->ReverseDeck(isOpenCard);
    ++revision;
}

void StageManager::Score(int score) {
    managerLogic.AddScore(score);
}

void StageManager::SetThronCardMove(int id, bool isMoved) {
    if (!solitaire) {
        return;
    }
    solitaire->SetThronCardMove(id, isMoved);
}

void StageManager::SetCommunityCardMove(int id, bool isMoved) {
    if (!solitaire) {
        return;
    }
    solitaire->SetCommunityCardMove(id, isMoved);
}

// Hints and solutions -----------------------------------------------------------------------------------

std::vector<StageManager::ContractCommand> StageManager::GetHints() const {
    if (!solitaire) {
        return {};
    }
    auto hints = solitaire->GetHints();
    // The solver's next step leads; the rule-based hints follow without repeating it.
    if (auto step = SolverHint()) {
        std::erase_if(hints, [&](const ContractCommand& hint) {
            return hint.action == step->action && hint.idFrom == step->idFrom && hint.idTo == step->idTo;
        });
        hints.insert(hints.begin(), *step);
    }
    return hints;
}

int StageManager::GetRandomHint() {
    std::vector<int> candidates;
    for (const ContractCommand& hint : GetHints()) {
        if (std::find(candidates.begin(), candidates.end(), hint.idFrom) == candidates.end()) {
            candidates.push_back(hint.idFrom);
        }
    }
    if (candidates.empty()) {
        return Data::NULL_CARD;
    }
    return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size()) - 1))];
}

void StageManager::ShowSolution() {
    if (!solitaire || solver == nullptr || IsPlayingBack() || IsSearching()) {
        Log("No solver to show how to win");
        return;
    }
    if (const auto* line = GetPositionLine()) {
        PlayLineFromHere(*line);
        return;
    }
    if (IsPositionLost()) {
        ShowLostAnswer();
        return;
    }
    searchSeconds = 0;
    // The longer search answers the background solve's question too; one search at a time keeps the
    // memory of the game's solves as it was.
    Cancel(positionSolve);
    howSolve = StartSolve(solitaire->GetData(), SolveReach::Long);
}

void StageManager::PlayLineFromHere(const std::vector<ContractCommand>& line) {
    viewer.UnblinkAll();
    if (table.IsCardsMoving()) {
        table.ClearAllMoves();
    }
    hud.SetSolutionLayout(true);
    isSolutionPlaying = true;
    // A game the solver finishes is not the player's win.
    managerLogic.isAllowAutoComplete = false;
    managerLogic.isAllowFinish = false;
    // The played steps are not undoable: older undo steps would no longer fit the table.
    ForgetUndo();
    table.SetSpeedKind(SpeedKind::Solution1x);
    playbackSteps.clear();
    playbackDone = 0;
    auto list = ToPlayback(line, false, &playbackSteps);
    hud.setTrigger(false, nullptr);
    commandUpdater.Reset();
    commandUpdater.ExecuteList(
        list,
        [this] {
            RecordPlayed();
            isRunCheckPending = true;
        },
        [this] { windows.PopUpExitSolution(); });
}
