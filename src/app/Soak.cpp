/*
 * Plays the game unattended through a simulated mouse until enough deals have gone by, and tallies
 * what happened. Run repeats Act, which lets the table settle and then serves an open window, a
 * playing solution, the table or the ending that BeginGame drew, in that order. Actions that did
 * something end in AfterAction, which updates the tallies, has ObserveDeal look for wins and new
 * cards, and compares the view with the engine. ObserveDeal is what ends a game: when the cards
 * differ from the remembered ones it counts the old deal and calls BeginGame for the next plan.
 */
#include "app/Soak.h"

#include "app/GameProgram.h"
#include "celebration/DanceIniter.h"
#include "challenge/rules/CalendarDate.h"
#include "challenge/screen/CalendarIOManager.h"
#include "engine/Solitaire.h"
#include "platform/App.h"
#include "platform/Logger.h"
#include "view/card/CardItem.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

namespace Quillmoor {

using Platform::Vec2;

// The field is given with its colon, since the number is parsed from right behind it: strtol skips
// the blanks and stops at the unit, so "VmRSS:   20480 kB" gives 20480. A file that can't be
// opened or a field that isn't there gives 0.
long ProcStatusKilobytes(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::strtol(line.c_str() + std::char_traits<char>::length(field), nullptr, 10);
        }
    }
    return 0;
}

namespace {

// A game that takes this many actions has stopped answering: no plan could end it.
constexpr long STUCK_GAME_ACTIONS = 3000;
// Counts actions in a row with a window open. Act sets the count back to 0 as soon as it finds no
// window, so passing through many windows during one game does not add up.
constexpr long STUCK_WINDOW_ACTIONS = 60;
// Longest wait for a solution to be played to its end (simulated seconds).
constexpr double SOLUTION_SECONDS = 900;

// The 0L makes the sum a long; a plain 0 would add up in int whatever the element type.
long WonTotal(const StatsSettings& stats) {
    return std::accumulate(stats.gamesWon.begin(), stats.gamesWon.end(), 0L);
}

// One decimal is kept: 1536 kilobytes become "1.5 MB".
std::string Megabytes(long kilobytes) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << static_cast<double>(kilobytes) / 1024.0 << " MB";
    return out.str();
}

} // namespace

std::string SoakReport::Text() const {
    std::ostringstream out;
    out << "soak: games played " << gamesPlayed << ", won " << gamesWon << "; solutions played "
        << solutionsPlayed << ", to the win " << solutionsWon << "\n";
    out << "soak: wins with the celebration " << winsWithCelebration << " (dances seen " << dancesSeen
        << "), without " << winsWithoutCelebration << "\n";
    out << "soak: actions " << actions << " in " << frames << " frames (";
    bool first = true;
    for (const auto& [name, count] : actionCounts) {
        out << (first ? "" : ", ") << name << " " << count;
        first = false;
    }
    out << ")\n";
    out << "soak: hints followed " << hintsFollowed << " (the solver's step " << solverHintsFollowed
        << "), lost tables " << lostSeen << ", undone to a winnable table " << undosToWinnable << "\n";
    out << "soak: legal drags refused " << refusedLegalDrags << ", hand steps missed " << handStepsMissed
        << "\n";
    out << "soak: consistency checks " << checks << ", mismatches " << mismatches << "\n";
    out << "soak: daily challenges won " << challengesWon << ", bookings missing " << challengeBookingsMissing
        << "\n";
    out << "soak: errors logged " << errorsLogged << "\n";
    for (const auto& line : firstErrors) {
        out << "soak:   " << line << "\n";
    }
    if (stuck) {
        out << "soak: stuck: " << stuckWhere << "\n";
    }
    out << "soak: peak memory " << Megabytes(peakKilobytes);
    // front, back and the two iterators need at least one entry, and there is none when the run
    // ended before a second deal was seen.
    if (!residentAfterGame.empty()) {
        const auto [lo, hi] = std::minmax_element(residentAfterGame.begin(), residentAfterGame.end());
        out << "; resident after game 1 " << Megabytes(residentAfterGame.front()) << ", after game "
            << residentAfterGame.size() << " " << Megabytes(residentAfterGame.back()) << " (lowest "
            << Megabytes(*lo) << ", highest " << Megabytes(*hi) << ")";
    }
    out << "\n";
    out << "soak: " << (Passed() ? "passed" : "FAILED") << "\n";
    return out.str();
}

// handPlayer keeps references to hand, view and random. Its frames therefore count in hand's
// total, and its draws come from the same seeded sequence as the soak's own, so one more draw in
// either place changes everything that follows.
Soak::Soak(Platform::App& app, GameProgram& program, SoakOptions opts)
    : app(app), program(program), options(opts), random(opts.seed), hand(app), view(app, program.Scene()),
      handPlayer(app, program, hand, view, random) {
}

Soak::~Soak() = default;

SoakReport Soak::Run() {
    // Wins already in the statistics are the starting point, so only those added during the run
    // are counted.
    wonSeen = WonTotal(program.Stats());
    // The player of the soak wants to hear when a game is lost, so the undo offer is met too.
    program.Settings().isWarnLostSet = true;
    WaitSettled(5);
    BeginGame();
    // The loop has no counter of its own: gamesPlayed rises in ObserveDeal, deep inside Act. The
    // two limits below are what end the run when no new deal ever comes.
    while (report.gamesPlayed < options.games && !app.QuitRequested() && !report.stuck) {
        Act();
        if (gameActions > STUCK_GAME_ACTIONS) {
            report.stuck = true;
            report.stuckWhere = "a game went on for " + std::to_string(gameActions) + " actions";
        } else if (windowActions > STUCK_WINDOW_ACTIONS) {
            report.stuck = true;
            // The window is looked up again because the last press may have closed it after the
            // count went over the limit; then the name is given as "?".
            Platform::Node* window = view.OpenWindow();
            report.stuckWhere =
                "no way out of the window '" + (window ? window->Name() : std::string("?")) + "'";
        }
    }
    // The table view keeps its own counts of checks and mismatches, which are added to those
    // CheckTable made. This happens once, after the loop, so nothing is added twice.
    const auto& table = program.Scene().Table().View();
    report.checks += table.CheckCount();
    report.mismatches += table.MismatchCount();
    report.frames = hand.FrameCount();
    report.handStepsMissed = handPlayer.StepsMissed();
    report.peakKilobytes = ProcStatusKilobytes("VmHWM:");
    return report;
}

// --- the loop

void Soak::BeginGame() {
    // Called by Run for the first deal and by ObserveDeal for each later one. The latter raises
    // gamesPlayed first, so the celebration setting below really alternates: on with 0 games
    // played, off with 1, on with 2.
    gameActions = 0;
    wonThisGame = false;
    danceSeenThisGame = false;
    // Every other game is won, if it is, with the card dance and the other without.
    program.Settings().isCongratsScreenSet = report.gamesPlayed % 2 == 0;
    // Besides the old line, this clears the count of searches, so the new deal gets its full
    // number of tries.
    handPlayer.Reset();
    const double roll = random.Value();
    // The limits are cumulative: 15% win by solution, 20% by hand, 15% leave early and the other
    // half explore. A roll of 0.4 is past 0.35 but below 0.5, so it gives NewDeal. The calendar's
    // override has to come before actionsUntilPlan is drawn, because that range depends on the
    // final plan.
    plan = roll < 0.15   ? Plan::WinBySolution
           : roll < 0.35 ? Plan::WinByHand
           : roll < 0.5  ? Plan::NewDeal
                         : Plan::Explore;
    // Half the daily challenges are won by hand, so the booking of their points is checked.
    if (program.Settings().isCalendarGame && random.Value() < 0.5) {
        plan = Plan::WinByHand;
    }
    // A new deal after a handful of moves now and then; most games are played a good while. A game won
    // by hand starts from a table only a few moves in, while a line is likely still there.
    actionsUntilPlan = plan == Plan::NewDeal     ? random.UniformInt(3, 25)
                       : plan == Plan::WinByHand ? random.UniformInt(0, 30)
                                                 : random.UniformInt(20, 160);
}

// Settled means two calm looks in a row with a frame between them, so a single still frame between
// two moves does not pass. At 60 frames a second a limit of 6.0 is about 360 frames.
bool Soak::WaitSettled(double maxSeconds) {
    return handPlayer.WaitSettled(maxSeconds);
}

void Soak::Act() {
    // Mostly the player waits for the table to come to rest; now and then acts in the middle of a move.
    WaitSettled(random.Value() < 0.1 ? 0.15 : 6.0);
    // Windows come first because the table's actions are of no use under one. The count is raised
    // after the action, so the first action in a window still sees 0 and has the lowest chance of
    // leaving.
    if (Platform::Node* window = view.OpenWindow()) {
        ActInWindow(*window);
        ++windowActions;
        return;
    }
    windowActions = 0;
    if (program.Scene().Hud().IsSolutionLayout()) {
        ActInSolution();
        return;
    }
    solutionActions = 0;
    // A won game goes straight to its ending, even when actionsUntilPlan has not been reached.
    if (wonThisGame || gameActions >= actionsUntilPlan) {
        EndGameByPlan();
    } else {
        ActOnTable();
    }
}

void Soak::ActInWindow(Platform::Node& window) {
    auto clickables = view.Clickables(window);
    // A window may have nothing to press, for example while it opens or closes. Without this
    // return the pick further down would index an empty list. Act still counts the visit, so a
    // window that stays this way ends up as stuck.
    if (clickables.empty()) {
        hand.Frames(10);
        return;
    }
    // The nickname editor: a new name typed in, now and then one the rule refuses.
    if (window.Name() == "InputWindow" && random.Value() < 0.5) {
        for (const auto& c : clickables) {
            if (c.name == "InputField") {
                hand.Click(c.point);
                static const char* const NAMES[] = {"Soak", "Quill", "bad name", "da-sh"};
                // The number of names is passed as the upper bound, so Range has to leave that
                // value out; the same holds for the other picks from arrays and lists here.
                const std::string name = NAMES[random.Range(0, 4)] + std::to_string(random.Range(0, 100));
                Platform::LogInfo("soak: types the nickname '" + name + "'");
                app.InjectText(name);
                hand.Frames(2);
                AfterAction("nickname");
                return;
            }
        }
    }
    // In the calendar the player mostly picks days, turns the months and looks at the panels.
    if (window.Name() == "CalendarScreen" && random.Value() < 0.7) {
        static const char* const CALENDAR[] = {"Day ", "PrevMonth", "NextMonth", "EditName", "Collection",
                                               "MonthRanking", "GlobalRanking"};
        std::vector<SoakScene::Clickable> calendar;
        for (const auto& c : clickables) {
            for (const char* word : CALENDAR) {
                // Only the start of the name counts, so "Day 12" matches "Day " while a name with
                // the word further in does not. The break adds a control once even if several
                // words fit.
                if (c.name.rfind(word, 0) == 0) {
                    calendar.push_back(c);
                    break;
                }
            }
        }
        if (!calendar.empty()) {
            const auto& choice = calendar[static_cast<std::size_t>(random.Range(0, static_cast<int>(calendar.size())))];
            Platform::LogInfo("soak: in the calendar press '" + choice.name + "'");
            hand.Click(choice.point);
            AfterAction("calendar");
            return;
        }
    }
    static const char* const LEAVING[] = {"Back", "Close", "Play",  "OK",      "Cancel",
                                          "New",  "Exit",  "Shade", "Continue"};
    std::vector<SoakScene::Clickable> leaving;
    for (const auto& c : clickables) {
        for (const char* word : LEAVING) {
            // Here the word may stand anywhere in the name, so "CloseButton" is found by "Close".
            // A name with two of the words is still added once and gets no double chance.
            if (c.name.find(word) != std::string::npos) {
                leaving.push_back(c);
                break;
            }
        }
    }
    // Over a game in progress a player mostly continues it; "Play" would leave it for a new deal.
    const bool canContinue = std::any_of(leaving.begin(), leaving.end(),
                                         [](const auto& c) { return c.name == "Continue"; });
    // Only the list of ways out loses "Play". It stays in clickables, so a press drawn from there
    // can still hit it. "Continue" remains, so the list cannot become empty.
    if (canContinue && random.Value() < 0.8) {
        std::erase_if(leaving, [](const auto& c) { return c.name == "Play"; });
    }
    // The longer the player has been in windows, the more likely a way back to the table.
    const bool leave =
        !leaving.empty() && random.Value() < std::min(0.9, 0.2 + 0.15 * static_cast<double>(windowActions));
    // The chance of leaving is 0.2 at the first action, 0.65 after three, and stays at 0.9 from
    // the fifth on, where the sum would be 0.95. Otherwise the press is drawn from all controls,
    // the ways out among them.
    const auto& pool = leave ? leaving : clickables;
    const auto& choice = pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
    Platform::LogInfo("soak: in window '" + window.Name() + "' press '" + choice.name + "'");
    hand.Click(choice.point);
    AfterAction("window");
}

// Draws an action by weight and tries it, up to six times, until one can be done. Entries with a
// method are called through it; those with nullptr need an argument and are matched by name
// further down. A new nullptr entry without its own branch there would fail at each draw.
void Soak::ActOnTable() {
    struct Choice {
        int weight;
        const char* name;
        bool (Soak::*act)();
    };
    // The weights stand for what a player does most: move runs, then deal, undo and ask for hints.
    static const Choice CHOICES[] = {{34, "drag-legal", nullptr},
                                     {6, "drag-illegal", nullptr},
                                     {10, "tap-card", nullptr},
                                     {2, "tap-face-down", nullptr},
                                     {6, "deal-row", &Soak::DealRow},
                                     {7, "undo", nullptr},
                                     {5, "hint", nullptr},
                                     {4, "follow-hint", &Soak::FollowHint},
                                     {3, "undo-to-winnable", &Soak::UndoToWinnable},
                                     {1, "cancel-search", &Soak::CancelSearch},
                                     {2, "menu", nullptr},
                                     {2, "settings", nullptr},
                                     {1, "help", nullptr},
                                     {1, "restart", nullptr},
                                     {1, "new-deal", nullptr},
                                     {1, "solution-menu", nullptr},
                                     {1, "tap-table", &Soak::TapTable},
                                     {2, "quit-resume", &Soak::QuitAndResume}};
    const int total = std::accumulate(std::begin(CHOICES), std::end(CHOICES), 0,
                                      [](int sum, const Choice& c) { return sum + c.weight; });
    for (int attempt = 0; attempt < 6; ++attempt) {
        // The weights add up to 89. A roll of 45 passes drag-legal (45 - 34 = 11) and drag-illegal
        // (11 - 6 = 5), and 5 is below 10, so tap-card is taken.
        int roll = random.Range(0, total);
        const Choice* choice = &CHOICES[0];
        for (const auto& c : CHOICES) {
            if (roll < c.weight) {
                choice = &c;
                break;
            }
            roll -= c.weight;
        }
        const std::string name = choice->name;
        bool done = false;
        if (choice->act != nullptr) {
            done = (this->*(choice->act))();
        } else if (name == "drag-legal") {
            done = DragRun(true);
        } else if (name == "drag-illegal") {
            done = DragRun(false);
        } else if (name == "tap-card") {
            done = TapCard(true);
        } else if (name == "tap-face-down") {
            done = TapCard(false);
        } else if (name == "undo") {
            done = Undo(random.UniformInt(1, 4));
        } else if (name == "hint") {
            done = PressButton("HintButton");
        } else if (name == "menu") {
            done = PressButton("MenuButton");
        } else if (name == "settings") {
            done = PressButton("SettingsButton");
        } else if (name == "help") {
            done = PressButton("HelpButton");
        } else if (name == "restart") {
            done = ChooseFromMenu("NewButton", "Replay");
        } else if (name == "new-deal") {
            done = ChooseFromMenu("NewButton", random.Value() < 0.5 ? "Random Deal" : "Winning Deal");
        } else if (name == "solution-menu") {
            done = PressButton("SolutionButton");
        }
        if (done) {
            AfterAction(choice->name);
            return;
        }
    }
    // Nothing could be done on the table (it is still being dealt, or is blocked): let time pass.
    hand.Frames(15);
}

// A roll below 0.08 leaves, below 0.2 changes the speed, below 0.3 acts on the table, and the rest
// watches for 60 frames, one second. After 40 actions only leaving is tried. A button that can't
// be pressed falls through to watching, so time still passes.
void Soak::ActInSolution() {
    ++solutionActions;
    const double roll = random.Value();
    if (solutionActions > 40 || roll < 0.08) {
        if (PressButton("ExitSolutionButton")) {
            AfterAction("exit-solution");
            return;
        }
    } else if (roll < 0.2) {
        static const char* const SPEEDS[] = {"PlaySolutionButton", "X2SolutionButton", "X3SolutionButton",
                                             "PauseSolutionButton"};
        if (PressButton(SPEEDS[random.Range(0, 4)])) {
            AfterAction("solution-speed");
            return;
        }
    } else if (roll < 0.3) {
        // A player pokes at the table while the solution plays.
        ActOnTable();
        return;
    }
    hand.Frames(60);
    AfterAction("watch-solution");
}

void Soak::EndGameByPlan() {
    // The finished table is tested before PlayStep, which would look for a line where none is
    // left, fail, and turn a won game into a NewDeal.
    if (plan == Plan::WinByHand && !wonThisGame) {
        const auto* engine = program.Scene().Stage().GetSolitaire();
        if (engine != nullptr && engine->IsComplete()) {
            // The last run has left; the win window comes in a moment.
            hand.Frames(30);
            AfterAction("watch-win");
            return;
        }
        // True also covers a drag the table did not take but that will be tried again, so misses
        // count as actions too. On false the plan changes and the same call goes on to the menu
        // below.
        if (handPlayer.PlayStep()) {
            AfterAction("hand-step");
            return;
        }
        // No line from this table (the moves before may have lost it), or the line would not take.
        plan = Plan::NewDeal;
    }
    if (plan == Plan::WinBySolution && !wonThisGame) {
        // True means the playback was started, not that it reached the win. If it did, wonThisGame
        // is set and the next call skips this branch and picks a new deal.
        if (PlaySolution()) {
            AfterAction("solution-to-win");
            return;
        }
        // The solver has not found this deal's solution (yet); a few more moves, then ask again.
        if (gameActions > actionsUntilPlan + 40) {
            plan = Plan::NewDeal;
        }
        ActOnTable();
        return;
    }
    // Now and then the next game is a daily challenge chosen in the calendar; a challenge's new-game
    // menu leads back there.
    const double roll = random.Value();
    // Outside a challenge this gives 30% daily challenges, 35% random and 35% winning deals.
    const char* entry = program.Settings().isCalendarGame ? "Return to Calendar"
                        : roll < 0.3                        ? "Daily Challenge"
                        : roll < 0.65                       ? "Random Deal"
                                                            : "Winning Deal";
    // Nothing about the next game is set here. The change is noticed by its cards in ObserveDeal,
    // which also covers deals started from a window or the calendar.
    if (ChooseFromMenu("NewButton", entry)) {
        AfterAction("new-deal");
    } else {
        ActOnTable();
    }
}

// The flag holds until BeginGame clears it, so a dance that shows over many actions counts once.
void Soak::ObserveDance() {
    if (!danceSeenThisGame && program.Scene().Celebration().IsShowing()) {
        danceSeenThisGame = true;
        ++report.dancesSeen;
    }
}

void Soak::AfterAction(const char* name) {
    // Counted once each time the table becomes one the solver proved lost.
    const bool lost = program.Scene().Stage().IsPositionLost();
    // Only the change from not lost to lost counts: not lost, lost, lost, not lost, lost adds 2.
    report.lostSeen += lost && !wasLost ? 1 : 0;
    wasLost = lost;
    // This must come before ObserveDeal, which may start the next game and clear the flag; a dance
    // still showing would then be counted for the wrong game.
    ObserveDance();
    ++report.actions;
    ++report.actionCounts[name];
    Platform::LogInfo(std::string("soak: ") + name);
    // Raised before ObserveDeal, so the action that brought a new deal belongs to the old game and
    // the new one starts from 0.
    ++gameActions;
    ObserveDeal();
    // One time in ten the next step comes while cards may still move; CheckTable then skips its
    // comparison.
    if (random.Value() < 0.9) {
        WaitSettled(6.0);
    }
    CheckTable();
}

// Called for each win ObserveDeal sees, and uses the date kept there, since the settings may no
// longer hold it. A ranking value of 1 or 2 counts as booked, anything else as missing.
void Soak::CheckChallengeBooked() {
    const GameSettings& settings = program.Settings();
    if (!settings.isCalendarGame) {
        return;
    }
    ++report.challengesWon;
    const int day = challengeDate.day;
    const int month = challengeDate.month;
    const int year = challengeDate.year;
    const int value = Calendar::CalendarIOManager(program.CalendarStorage(), program.Settings()).GetDayMedal(day, month, year);
    Platform::LogInfo("soak: daily challenge " + Calendar::DayKey(day, month, year) + " won, ranking holds " +
                      std::to_string(value));
    if (value != 1 && value != 2) {
        ++report.challengeBookingsMissing;
        Platform::LogError("soak: the won daily challenge " + Calendar::DayKey(day, month, year) +
                           " has no points in its ranking file");
    }
}

// The view is compared only at rest, because cards in flight are not yet where the engine has
// them. A failed comparison counts as one mismatch however many cards differ; the log names them.
void Soak::CheckTable() {
    if (!view.Settled() || program.Scene().Stage().GetSolitaire() == nullptr) {
        return;
    }
    ++report.checks;
    const auto mismatches = program.Scene().Table().View().CompareWithEngine();
    if (!mismatches.empty()) {
        ++report.mismatches;
        Platform::LogError("soak: view and engine disagree on " + std::to_string(mismatches.size()) +
                           " cards");
        for (const auto& line : mismatches) {
            Platform::LogError(line);
        }
    }
}

void Soak::ObserveDeal() {
    // The calendar clears the challenge's date when it shows the new medal, which may come before the
    // win is seen here.
    const GameSettings& settings = program.Settings();
    // A day of 0 or less is a cleared date, so the last real one is kept. Note the order year,
    // month, day here, while GetDayMedal and DayKey take day, month, year.
    if (settings.isCalendarGame && settings.calendarGameDay > 0) {
        challengeDate = {settings.calendarGameYear, settings.calendarGameMonth, settings.calendarGameDay};
    }
    // Wins are handled before the cards are compared. One action can show both, and BeginGame
    // would by then have switched isCongratsScreenSet and cleared wonThisGame, putting the win in
    // the wrong column and on the wrong game.
    const long won = WonTotal(program.Stats());
    if (won > wonSeen) {
        report.gamesWon += won - wonSeen;
        (program.Settings().isCongratsScreenSet ? report.winsWithCelebration : report.winsWithoutCelebration) +=
            won - wonSeen;
        wonThisGame = true;
        CheckChallengeBooked();
    }
    // The statistics screen can erase them: count from wherever they are now.
    wonSeen = won;

    auto& stage = program.Scene().Stage();
    if (stage.GetSolitaire() == nullptr) {
        return;
    }
    // A deal is known by its shuffled cards: a restart keeps them, a new deal changes them.
    std::vector<int> key;
    // Each card becomes one number: id 5, suit 2, rank 12 give 320 + 32 + 12 = 364. Suits below 4
    // and ranks below 16 keep the parts from overlapping. The list is compared in order, so the
    // same cards shuffled differently make another deal.
    for (const auto& card : stage.GetCardContainer()) {
        key.push_back(card.id * 64 + card.suit * 16 + card.rank);
    }
    // The first deal seen is only remembered; no game has ended yet.
    if (dealKey.empty()) {
        dealKey = std::move(key);
        return;
    }
    if (key != dealKey) {
        dealKey = std::move(key);
        // Counts the deal just left, won or not. The memory reading is added in the same step, so
        // its list has one entry per game played.
        ++report.gamesPlayed;
        report.residentAfterGame.push_back(ProcStatusKilobytes("VmRSS:"));
        if (report.gamesPlayed % 10 == 0) {
            Platform::LogInfo("soak: " + std::to_string(report.gamesPlayed) + " games, " +
                              std::to_string(report.actions) + " actions, resident " +
                              Megabytes(report.residentAfterGame.back()) + ", errors " +
                              std::to_string(report.errorsLogged));
        }
        BeginGame();
    }
}

// --- actions

bool Soak::DragRun(bool legal) {
    struct Candidate {
        CardItem* card;
        int from;
        int to;
    };
    // Holds every pair of movable run and target column, so a run that fits two columns is twice
    // as likely to be picked as one that fits a single column.
    std::vector<Candidate> candidates;
    for (int from = 0; from < 10; ++from) {
        for (CardItem* card : view.Column(from)) {
            if (!view.IsMovable(*card)) {
                continue;
            }
            for (int to = 0; to < 10; ++to) {
                if (to == from) {
                    continue;
                }
                const CardItem& top = view.ColumnTop(to);
                // An empty column takes any run; otherwise the top must be one rank higher, so a 7
                // goes on an 8. Suit does not matter here, only IsMovable decides whether the run
                // may be lifted.
                const bool fits = top.isRoot || top.Rank == card->Rank + 1;
                if (fits == legal) {
                    candidates.push_back({card, from, to});
                }
            }
        }
    }
    if (candidates.empty()) {
        return false;
    }
    const Candidate pick =
        candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    const auto grab = view.GrabPoint(*pick.card);
    if (!grab) {
        return false;
    }
    if (!handPlayer.DragOnto(*pick.card, view.ColumnTop(pick.to))) {
        return false;
    }
    if (legal) {
        WaitSettled(6.0);
        // Only after the cards have landed does the root tell where the run ended up. If it is
        // still the column it came from, the table refused a drag that fits.
        const CardItem* root = pick.card->getRootCard();
        if (root == program.Scene().Table().View().GetTableuStacks()[static_cast<std::size_t>(pick.from)]) {
            ++report.refusedLegalDrags;
        }
    }
    return true;
}

bool Soak::TapCard(bool faceUp) {
    std::vector<CardItem*> cards;
    for (int column = 0; column < 10; ++column) {
        for (CardItem* card : view.Column(column)) {
            if (card->isOppened == faceUp) {
                cards.push_back(card);
            }
        }
    }
    if (cards.empty()) {
        return false;
    }
    const auto point =
        view.GrabPoint(*cards[static_cast<std::size_t>(random.Range(0, static_cast<int>(cards.size())))]);
    if (!point) {
        return false;
    }
    hand.Click(*point);
    return true;
}

// Gives HandPlayer's method the signature the table of choices needs.
bool Soak::DealRow() {
    return handPlayer.DealRow();
}

// Presses one at a time and lets each undo finish before the next. It stops when the button can't
// be pressed, and one press is enough to count as done.
bool Soak::Undo(int steps) {
    bool any = false;
    for (int i = 0; i < steps; ++i) {
        if (!PressButton("UndoButton")) {
            break;
        }
        any = true;
        WaitSettled(3.0);
    }
    return any;
}

bool Soak::QuitAndResume() {
    auto& stage = program.Scene().Stage();
    // The table must be at rest, or the comparison after the return would be with a position still
    // changing.
    if (!stage.HasGameInProgress() || stage.IsPlayingBack() || !view.Settled()) {
        return false;
    }
    // A copy is needed because the engine holding the data may be replaced by the resumed one. The
    // number of steps is kept as well, since the same table with a shorter history would lose
    // undos.
    const SolitaireEngine::Data before = stage.GetSolitaire()->GetData().Copy();
    const std::size_t steps = stage.SaveGame().steps.size();
    // Failures return true too: the action took place, so AfterAction must still run.
    if (!program.QuitAndResume()) {
        ++report.mismatches;
        Platform::LogError("soak: the stored game did not come back");
        return true;
    }
    // Waits at most 600 frames, ten seconds. A resume still pending after that is tested first
    // below, so the engine is not read before it is back.
    for (int frame = 0; frame < 600 && stage.IsResumePending(); ++frame) {
        hand.Frames(1);
    }
    WaitSettled(6.0);
    if (stage.IsResumePending() || !(stage.GetSolitaire()->GetData() == before) ||
        stage.SaveGame().steps.size() != steps) {
        ++report.mismatches;
        Platform::LogError("soak: the resumed game is not the table that was left");
    }
    return true;
}

// True says the click was made, not that it had an effect.
bool Soak::PressButton(const char* name) {
    const auto point = view.ButtonPoint(name);
    if (!point) {
        return false;
    }
    hand.Click(*point);
    return true;
}

// False can mean that the menu was opened without the entry being chosen, so a caller that goes on
// to something else may find it open.
bool Soak::ChooseFromMenu(const char* button, const char* entry) {
    if (!PressButton(button)) {
        return false;
    }
    WaitSettled(1.0);
    const auto point = view.MenuEntryPoint(entry);
    if (!point) {
        // Greyed out or not offered: the menu stays open and the window step closes it.
        return false;
    }
    hand.Click(*point);
    return true;
}

bool Soak::PlaySolution() {
    if (!ChooseFromMenu("SolutionButton", "Show me how to win")) {
        return false;
    }
    auto& hud = program.Scene().Hud();
    // The line may first have to be found from the table as it stands.
    for (double waited = 0; waited < 20 && program.Scene().Stage().IsSearching() && !app.QuitRequested();
         waited += 0.25) {
        // 15 frames are the quarter second added to waited, so the limit of 20 is in simulated
        // seconds.
        hand.Frames(15);
    }
    WaitSettled(3.0);
    static const char* const SPEEDS[] = {"PlaySolutionButton", "X2SolutionButton", "X3SolutionButton"};
    if (!PressButton(SPEEDS[random.Range(0, 3)])) {
        return false;
    }
    ++report.solutionsPlayed;
    // The engine is fetched anew at each call, as the stage may hold another one, or none, by
    // then.
    const auto won = [this] {
        const auto* engine = program.Scene().Stage().GetSolitaire();
        return engine != nullptr && engine->IsComplete();
    };
    bool paused = false;
    // Each round is 30 frames, half a second, so at most 1800 rounds. The loop also ends when the
    // solution's buttons go away, and then no win is counted.
    for (double waited = 0; waited < SOLUTION_SECONDS && hud.IsSolutionLayout() && !app.QuitRequested();
         waited += 0.5) {
        if (won()) {
            ++report.solutionsWon;
            wonThisGame = true;
            break;
        }
        // A player may pause to look, then go on.
        if (!paused && random.Value() < 0.01 && PressButton("PauseSolutionButton")) {
            paused = true;
            hand.Frames(20);
            PressButton(SPEEDS[random.Range(0, 3)]);
        }
        hand.Frames(30);
    }
    return true;
}

bool Soak::FollowHint() {
    auto& stage = program.Scene().Stage();
    // The button comes last in the condition, so it is not pressed when there is no game or a
    // playback runs.
    if (stage.GetSolitaire() == nullptr || stage.IsPlayingBack() || !PressButton("HintButton")) {
        return false;
    }
    WaitSettled(6.0);
    if (view.OpenWindow() != nullptr) {
        // No hint: the menu with "Undo Last Move" and "End Game" came; the window step deals with it.
        if (stage.GetPositionLine() != nullptr) {
            Platform::LogError("soak: no hint offered while the solver knows a winning line");
        }
        return true;
    }
    const auto hints = stage.GetHints();
    if (hints.empty()) {
        return true;
    }
    const auto* line = stage.GetPositionLine();
    // Compared before the drag, because the move changes the table both the hint and the line
    // belong to.
    const bool solvers = line != nullptr && line->front() == hints.front();
    bool done = false;
    if (hints.front().action == SolitaireEngine::Model::State::ShiftDeckOnece) {
        done = handPlayer.DealRow();
    } else {
        auto& table = program.Scene().Table().View();
        done = handPlayer.DragOnto(table.getCardById(hints.front().idFrom), table.getCardById(hints.front().idTo));
    }
    // Counts drags and taps that were made; whether the table took them is not looked at here.
    if (done) {
        ++report.hintsFollowed;
        report.solverHintsFollowed += solvers ? 1 : 0;
    }
    return done;
}

bool Soak::UndoToWinnable() {
    auto& stage = program.Scene().Stage();
    if (!PressButton("Undo to the last winnable position")) {
        return false;
    }
    for (double waited = 0; waited < 60 && stage.IsSearching() && !app.QuitRequested(); waited += 0.25) {
        hand.Frames(15);
    }
    WaitSettled(6.0);
    // The press counts as an action in any case, but as a success only if the table reached is not
    // one known to be lost.
    if (!stage.IsPositionLost()) {
        ++report.undosToWinnable;
    }
    return true;
}

bool Soak::CancelSearch() {
    if (!program.Scene().Stage().IsSearching() || !PressButton("CancelSearch")) {
        return false;
    }
    // Two frames let the click go through the event queue and take effect before the search is
    // looked at again.
    hand.Frames(2);
    if (program.Scene().Stage().IsSearching()) {
        Platform::LogError("soak: the search went on after its Cancel");
    }
    return true;
}

bool Soak::TapTable() {
    const Vec2 size = app.GetScene().CanvasSize();
    // Keeps to the middle of the canvas: at 1000 by 600, x lies from 50 to 950 and y from 180 to
    // 420. The tap may hit a card or bare table.
    hand.Click({random.UniformFloat(0.05f, 0.95f) * size.x, random.UniformFloat(0.3f, 0.7f) * size.y});
    return true;
}

} // namespace Quillmoor
