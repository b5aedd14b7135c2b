#pragma once
// The soak: plays games through the real scene with pointer events only, choosing among what a player
// can do at each moment, and counts what went wrong. The view's consistency check runs after every
// change of the table; the soak also compares the table with the engine whenever it comes to rest.

#include "app/ErrorTally.h"
#include "app/HandPlayer.h"
#include "app/PointerHand.h"
#include "app/SoakScene.h"
#include "challenge/rules/CalendarDate.h"
#include "platform/Random.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CardItem;

namespace Platform {
class App;
}

namespace Quillmoor {

class GameProgram;

struct SoakOptions {
    long games = 1;
    std::uint64_t seed = 1;
};

struct SoakReport {
    long gamesPlayed = 0;
    long gamesWon = 0;
    // Wins with the celebration setting on (the dance shown) and off; the soak turns it on for every
    // other game.
    long winsWithCelebration = 0;
    long winsWithoutCelebration = 0;
    long dancesSeen = 0;
    // Solutions played through "Show me how to win" to the last completed run.
    long solutionsWon = 0;
    long solutionsPlayed = 0;
    // Hints whose first step was played by hand, and how many of those were the solver's next step.
    long hintsFollowed = 0;
    long solverHintsFollowed = 0;
    // Tables the solver proved lost, and undos back to the last winnable table that were taken.
    long lostSeen = 0;
    long undosToWinnable = 0;
    long actions = 0;
    long frames = 0;
    std::map<std::string, long> actionCounts;
    // Drags onto a legal column after which the card was still in its own column.
    long refusedLegalDrags = 0;
    // Steps of a line played by hand that the table did not take (the drop missed its target).
    long handStepsMissed = 0;
    long checks = 0;
    long mismatches = 0;
    // Daily challenges won, and those whose ranking file did not hold the booked points after the win.
    long challengesWon = 0;
    long challengeBookingsMissing = 0;
    long errorsLogged = 0;
    std::vector<std::string> firstErrors;
    // A game that no action could end: the scene stopped answering.
    bool stuck = false;
    std::string stuckWhere;
    long peakKilobytes = 0;
    std::vector<long> residentAfterGame;

    bool Passed() const {
        return mismatches == 0 && challengeBookingsMissing == 0 && errorsLogged == 0 && !stuck;
    }
    std::string Text() const;
};

class Soak {
public:
    Soak(Platform::App& app, GameProgram& program, SoakOptions options);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    SoakReport Run();

private:
    // WinByHand plays a solver's line from the table as it is, every step a drag or a stock tap.
    enum class Plan { Explore, WinBySolution, WinByHand, NewDeal };

    // --- the loop
    void BeginGame();
    void Act();
    void ActInWindow(Platform::Node& window);
    void ActOnTable();
    // The solution layout: only its own buttons show, and the table goes on by itself.
    void ActInSolution();
    void EndGameByPlan();
    bool WaitSettled(double maxSeconds);
    void AfterAction(const char* name);
    // Counts a dance the first time it is seen in this game.
    void ObserveDance();
    void CheckTable();
    void ObserveDeal();

    // --- actions
    bool DragRun(bool legal);
    bool TapCard(bool faceUp);
    bool DealRow();
    bool Undo(int steps);
    // After a won daily challenge: its ranking file must hold the booked points.
    void CheckChallengeBooked();
    bool PressButton(const char* name);
    bool ChooseFromMenu(const char* button, const char* entry);
    bool PlaySolution();
    bool TapTable();
    // Asks for a hint and plays its first step by hand.
    bool FollowHint();
    // Takes the offer of the undo back to the last winnable table, when it is up.
    bool UndoToWinnable();
    // The Cancel of a search the player waits on, when it is up.
    bool CancelSearch();
    // Quits and starts again over the stored game, which must come back as the same table.
    bool QuitAndResume();

    Platform::App& app;
    GameProgram& program;
    SoakOptions options;
    Platform::Random random;
    PointerHand hand;
    SoakScene view;
    HandPlayer handPlayer;
    SoakReport report;
    ErrorTally errors{report.errorsLogged, report.firstErrors};

    Plan plan = Plan::Explore;
    long gameActions = 0;
    long actionsUntilPlan = 0;
    long windowActions = 0;
    long solutionActions = 0;
    long wonSeen = 0;
    bool danceSeenThisGame = false;
    // The date of the daily challenge being played, as last seen.
    Calendar::Date challengeDate{0, 0, 0};
    bool wonThisGame = false;
    std::vector<int> dealKey;
    bool wasLost = false;
    bool active = false;
};

// A "VmRSS:"-style figure of this process in kilobytes, 0 where the system does not say.
long ProcStatusKilobytes(const char* field);

} // namespace Quillmoor
