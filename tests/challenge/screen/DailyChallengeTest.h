/*
 * Gives the calendar tests a fixture that starts the program, walks to the calendar and reads
 * results both from the screen and from the ranking file. A test may first call WriteRanking, then
 * Launch, OpenCalendar and, after choosing a day, PlayAndWin. The launched run and the file
 * helpers share the storage folder, so the file can be read while the program is still running.
 */
#pragma once
// The whole program over a fresh storage folder on 25 December 2026, with the calendar's nodes at hand.

#include "challenge/rules/DailyDeal.h"
#include "challenge/screen/CalendarScreen.h"
#include "challenge/screen/CellView.h"
#include "challenge/screen/TournamentManager.h"
#include "e2e/ProgramRun.h"
#include "platform/Text.h"
#include "settings/records/GameSettings.h"
#include "view/card/ImageSettings.h"
#include "windows/content/DialogWindowScreen.h"

#include <fstream>
#include <sstream>

using Calendar::CalendarScreen;

inline constexpr Platform::LocalDate CHRISTMAS{2026, 12, 25};

class DailyChallengeTest : public ProgramTest {
protected:
    std::unique_ptr<ProgramRun> Launch() {
        auto run = std::make_unique<ProgramRun>(storage, std::filesystem::path{}, CHRISTMAS);
        // A non-fatal check, since GoogleTest's fatal ones need a function that returns void.
        EXPECT_TRUE(run->program->RunUntilLaunched());
        run->Settle();
        return run;
    }
    // Menu -> Daily Challenge.
    CalendarScreen& OpenCalendar(ProgramRun& run) {
        run.Tap("DailyChallenge");
        run.Settle();
        return Calendar(run);
    }
    CalendarScreen& Calendar(ProgramRun& run) { return run.app.Get<CalendarScreen>("CalendarScreen"); }
    // Cells before day 1 belong to the shift, so with a shift of 1, for example, day 25 is cell 1
    // + 25 - 1 = 25.
    Calendar::CellView& Day(ProgramRun& run, int day) {
        CalendarScreen& screen = Calendar(run);
        return screen.ShownLayout().Cell(screen.CellBaseShift() + day - 1);
    }
    std::string Ranking(const std::string& month = "December 2026") {
        std::ifstream in(storage / "data" / ("Ranking " + month + ".txt"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Reads lines until the wanted day is in line; the loop needs no body. The file must have that
    // many lines, because a failed read leaves line empty and std::stoi throws on it.
    int RankingLine(int day) {
        std::istringstream lines(Ranking());
        std::string line;
        for (int d = 1; d <= day && std::getline(lines, line); ++d) {
        }
        return std::stoi(line);
    }
    std::string TextOf(ProgramRun& run, Platform::Node& window, const char* name) {
        (void)run;
        auto* text = dynamic_cast<Platform::Text*>(window.Find(name));
        return text != nullptr ? text->GetText() : "<none>";
    }
    // The ranking of December 2026 with these days won (2 points each), the rest 0.
    void WriteRanking(int daysWon) {
        std::filesystem::create_directories(storage / "data");
        std::ofstream ranking(storage / "data" / "Ranking December 2026.txt");
        for (int d = 1; d <= 31; ++d) {
            ranking << (d <= daysWon ? 2 : 0) << "\n";
        }
    }
    // The open "could not be saved" dialogs' texts.
    std::vector<std::string> StorageNotices(ProgramRun& run) {
        std::vector<std::string> texts;
        for (Platform::Node* node : run.app.Root().FindAllByType<UserWindow::DialogWindowScreen>()) {
            // Dialogs that are in the tree but not shown are passed over, as are those with
            // another heading.
            if (node->IsActiveInHierarchy() && TextOf(run, *node, "HeadText") == "PROGRESS NOT SAVED") {
                texts.push_back(TextOf(run, *node, "InfoText"));
            }
        }
        return texts;
    }
    void PlayAndWin(ProgramRun& run) {
        run.Settle();
        run.Win();
        run.Settle();
    }
};
