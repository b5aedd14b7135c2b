/*
 * Each fake implements one interface of the controller and notes calls in public counters, lists
 * or last values, which tests read directly. Callbacks handed to the view, the table and the
 * windows are stored and not run, so a test decides when a restart, a dance or a win ends by
 * calling them itself. LoopbackFlow is different: its new-deal and restart calls go straight back
 * into StageManager. That class is only declared here, so those two bodies are defined in
 * StageFixture.cpp.
 */
#pragma once

// Recording stand-ins for everything the game controller talks to.

#include "commands/IViewBaseCommands.h"
#include "control/game/SavedGame.h"
#include "control/interfaces/IGameFlow.h"
#include "control/interfaces/IGameStore.h"
#include "control/interfaces/IGameWindows.h"
#include "control/interfaces/IServices.h"
#include "control/interfaces/ISoundPlayer.h"
#include "control/interfaces/ITableView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class StageManager;

// One recorded MoveCard call, with the fields in the order of its parameters; hintOnly holds
// move_back_to_parent. The defaulted comparison lets a test match a whole move at once.
struct ViewMove {
    int id;
    int destination;
    bool animation;
    bool hintOnly;
    bool operator==(const ViewMove&) const = default;
};

// Init overwrites the cards and grid of the deal before, so only the latest deal can be read while
// inits keeps counting. Methods with empty bodies leave no trace, so a test cannot tell whether
// they were called.
class RecordingView : public IViewBaseCommands {
public:
    int inits = 0;
    std::vector<SolitaireEngine::Model::Card> dealtCards;
    DealGrid grid{};
    std::vector<int> restartIds;
    // Empty until Restart is called. The restart stays unfinished until a test runs this.
    std::function<void()> restartDone;
    std::vector<ViewMove> moves;
    std::vector<int> shaken;
    std::vector<int> blinks;
    int unblinks = 0;
    int shifts = 0;

    void Init(int, int, const std::array<int, 8>&, const std::array<int, 10>&,
              const std::vector<SolitaireEngine::Model::Card>& startingCards,
              const DealGrid& dealContract) override {
        ++inits;
        dealtCards = startingCards;
        grid = dealContract;
    }
    void Restart(const std::vector<int>& list, std::function<void()> callback) override {
        restartIds = list;
        restartDone = std::move(callback);
    }
    void MoveCard(int id, int destination_id, bool animation, bool move_back_to_parent) override {
        moves.push_back({id, destination_id, animation, move_back_to_parent});
    }
    void TurnCard(int, bool) override {}
    void ShakeCard(int id) override { shaken.push_back(id); }
    void BlinkCard(int id) override { blinks.push_back(id); }
    void UnblinkAll() override { ++unblinks; }
    // shifts is a net figure: two forward and one back leave 1. The answer is 0 in either
    // direction.
    int ShiftDeck(bool forward) override {
        shifts += forward ? 1 : -1;
        return 0;
    }
    void TurnDeck(bool) override {}
    void SetReturnCard(bool) override {}
    void SetCompleteRowCard(bool) override {}
    void UndoCompleteRun() override {}
    void UpStockDealCard() override {}
    void OffAllCardInContainerCard() override {}
};

// Nothing in here sets moving or dealing to true; a test does that to imitate a busy table.
// ClearAllMoves ends moving but leaves dealing as it is.
class FakeTable : public ITableView {
public:
    bool moving = false;
    bool dealing = false;
    int removeCards = 0;
    int resetViews = 0;
    int blinkOffs = 0;
    int clearMoves = 0;
    SpeedKind speed = SpeedKind::Deal;
    bool stockUndo = false;
    std::function<void()> danceEnd;

    void RemoveCards() override { ++removeCards; }
    void ResetView() override { ++resetViews; }
    void DisableBlinkEffect() override { ++blinkOffs; }
    void SetSpeedKind(SpeedKind kind) override { speed = kind; }
    bool IsCardsMoving() const override { return moving; }
    bool IsDealing() const override { return dealing; }
    void ClearAllMoves() override {
        ++clearMoves;
        moving = false;
    }
    void SetStockUndo(bool isUndo) override { stockUndo = isUndo; }
    void ShowDance(std::function<void()> onEnd) override { danceEnd = std::move(onEnd); }
};

// Dialogs pile up in the order shown. Close only counts, so the last dialog can still be read and
// pressed after it.
class RecordingWindows : public IGameWindows {
public:
    struct Dialog {
        std::string heading;
        std::string text;
        std::vector<WindowButton> buttons;
    };
    std::vector<Dialog> dialogs;
    int wins = 0;
    std::function<void()> winDone;
    int closes = 0;
    int manuals = 0;
    int statsShown = 0;
    int returnToMenu = 0;
    int returnToCalendar = 0;
    int backToCalendar = 0;
    int exitSolution = 0;

    void ShowDialog(const std::string& heading, const std::string& text,
                    std::vector<WindowButton> buttons) override {
        dialogs.push_back({heading, text, std::move(buttons)});
    }
    void ShowWin(std::function<void()> onComplete) override {
        ++wins;
        winDone = std::move(onComplete);
    }
    void Close() override { ++closes; }
    void ShowManual() override { ++manuals; }
    void ShowStats() override { ++statsShown; }
    void PopUpReturnToMenu() override { ++returnToMenu; }
    void PopUpReturnToCalendar() override { ++returnToCalendar; }
    void PopUpBackToCalendar() override { ++backToCalendar; }
    void PopUpExitSolution() override { ++exitSolution; }

    // Taps the button of the last dialog that carries `name`.
    void Press(const std::string& name) {
        // At least one dialog must have been shown before, since back() needs a filled list.
        for (const auto& button : dialogs.back().buttons) {
            if (button.name == name) {
                // The action may show another dialog and so grow the list this loop refers into,
                // so the loop must not go on after it.
                button.action();
                return;
            }
        }
        // A misspelled or absent button stops the test here instead of passing as a tap without
        // effect.
        throw std::runtime_error("no button " + name);
    }
};

// The screen flow as the real one behaves towards the controller: a new deal or a restart ends in the
// controller's operation before the call returns.
class LoopbackFlow : public IGameFlow {
public:
    // Must be set before a new deal or a restart is requested, because both calls go through it.
    // The fixture sets it once the manager exists.
    StageManager* manager = nullptr;
    std::vector<std::string> calls;

    void FromManagerToMenu() override { calls.push_back("menu"); }
    void FromManagerToNewGame() override;
    void FromManagerToRestartGame() override;
    void FromManagerToCalendar() override { calls.push_back("calendar"); }
    void FromManagerToSettings() override { calls.push_back("settings"); }
};

class RecordingSound : public ISoundPlayer {
public:
    std::vector<SoundKind> played;
    void Play(SoundKind kind) override { played.push_back(kind); }
    int Count(SoundKind kind) const {
        int n = 0;
        for (SoundKind k : played) {
            n += k == kind ? 1 : 0;
        }
        return n;
    }
};

// Keeps the last stored game in memory.
class RecordingGameStore : public IGameStore {
public:
    // Empty before the first Store and again after Forget. The two counters keep running, so a
    // test can tell a game that was forgotten from one that was never stored.
    std::optional<SavedGame> stored;
    int stores = 0;
    int forgets = 0;
    void Store(const SavedGame& game) override {
        stored = game;
        ++stores;
    }
    void Forget() override {
        stored.reset();
        ++forgets;
    }
};

class RecordingServices : public IServices {
public:
    int saves = 0;
    int reports = 0;
    std::vector<std::string> log;
    void SaveProgress() override { ++saves; }
    void ReportScore() override { ++reports; }
    void Log(const std::string& line) override { log.push_back(line); }
    // A part of a line is enough, matched with its exact case, so tests need not repeat the full
    // wording.
    bool Logged(const std::string& fragment) const {
        for (const auto& line : log) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};
