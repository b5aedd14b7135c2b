/*
 * Plays whole games in the running program and checks that a win reaches the ranking file, the
 * result window and the calendar alike. Each test launches over the fixture's storage folder,
 * opens the calendar, picks a day, wins, and then compares the file with what the nodes show. The
 * clock stands at 25 December 2026, so day 25 is worth two points and an earlier day one. Ranking
 * files prepared by a test are written before Launch, so the program finds them when it starts.
 */
#include "challenge/screen/DailyChallengeTest.h"
#include "windows/content/ScrollWindowScreen.h"
#include "windows/ui/Palette.h"

// Each test wins a game through the pointer: seconds each.
namespace {

TEST_F(DailyChallengeTest, WinningTodayBooksTwoAtOnceAndTheCalendarShowsTheMedal) {
    {
        // 8 points already: today's 2 reach Bronze.
        std::filesystem::create_directories(storage / "data");
        // The stream closes at the end of this block, which puts the lines on disk before the
        // program starts.
        std::ofstream ranking(storage / "data" / "Ranking December 2026.txt");
        for (int d = 1; d <= 31; ++d) {
            ranking << (d <= 4 ? 2 : 0) << "\n";
        }
    }
    {
        // The run lives in this block so that the first program is destroyed before the second one
        // starts over the same folder.
        auto run = Launch();
        OpenCalendar(*run);
        run->Tap("Day 25");
        run->Settle();
        run->Tap("Play");
        PlayAndWin(*run);
        // Booked when the game was won, before any window is left.
        EXPECT_EQ(RankingLine(25), 2);
        run->Tap("Return to Calendar");
        run->Settle();
        ASSERT_TRUE(run->Scene().Windows().IsOpen("EarnMedalWindow"));
        // 8 + 2 = 10 points is Bronze, and the next rank at 25 is 15 away.
        EXPECT_EQ(TextOf(*run, *run->Scene().Windows().TopWindow(), "InfoText"),
                  "You reached the Bronze rank!\n15 more points to the next rank.");
        run->Tap("OK");
        run->Settle(1);
        EXPECT_TRUE(Day(*run, 25).GoldMedal().IsActive());
        EXPECT_FALSE(Day(*run, 25).Double().IsActive());
        EXPECT_TRUE(Day(*run, 25).IsMedalSwinging());
        EXPECT_EQ(Calendar(*run).ShownLayout().RankText(), "BRONZE");
        run->Tap("Back");
        run->Settle();
        // The badge for double points goes away once today's win is booked, and it stays away
        // after the next start below.
        EXPECT_FALSE(run->app.Get("Badge2x").IsActive());
    }
    // Another start keeps the points; the medal no longer swings.
    auto run = Launch();
    EXPECT_FALSE(run->app.Get("Badge2x").IsActive());
    OpenCalendar(*run);
    EXPECT_TRUE(Day(*run, 25).GoldMedal().IsActive());
    EXPECT_FALSE(Day(*run, 25).IsMedalSwinging());
    EXPECT_EQ(RankingLine(25), 2);
}

TEST_F(DailyChallengeTest, QuittingRightAfterAWinKeepsItsPoints) {
    {
        auto run = Launch();
        OpenCalendar(*run);
        run->Tap("Day 25");
        run->Settle();
        run->Tap("Play");
        PlayAndWin(*run);
    }
    // The run ended with its block, without a tap on the result window, so the points must have
    // been written by the win itself.
    EXPECT_EQ(RankingLine(25), 2);
}

TEST_F(DailyChallengeTest, AnEarlierDayBooksOneAndAReplayBooksNothing) {
    auto run = Launch();
    OpenCalendar(*run);
    run->Tap("Day 24");
    run->Settle();
    run->Tap("Play");
    PlayAndWin(*run);
    // Day 24 is not today, so it earns one point and, further down, a silver medal instead of a
    // gold one.
    EXPECT_EQ(RankingLine(24), 1);
    EXPECT_EQ(run->app.Get<UserWindow::ScrollWindowScreen>("ScrollWindow").WinCalendarText().GetText(),
              "You earned 1 point");
    run->Tap("Return to Calendar");
    run->Settle();
    EXPECT_TRUE(Day(*run, 24).SilverMedal().IsActive());
    // Winning the 24th leaves today unwon, so the halo still draws the player to day 25.
    EXPECT_TRUE(Day(*run, 25).IsHaloPulsing());
    run->Tap("Day 24");
    run->Settle();
    run->Tap("Replay");
    PlayAndWin(*run);
    EXPECT_EQ(RankingLine(24), 1);
    EXPECT_EQ(run->app.Get<UserWindow::ScrollWindowScreen>("ScrollWindow").WinCalendarText().GetText(),
              "No new points")
        << "a replay earns nothing, and the window says so";
    EXPECT_EQ(RankingLine(25), 0);
}

// A ranking file that cannot be written: the won day shows from memory, the result never says points were
// earned, the player is told once why, and the file keeps what it held.
TEST_F(DailyChallengeTest, AWinOverAReadOnlyRankingShowsTheDayButSaysItsPointsWereNotSaved) {
    WriteRanking(2);
    // Declared before run, the read-only guard outlives the program, so the file stays under it
    // for the whole game.
    const auto file = storage / "data" / "Ranking December 2026.txt";
    const std::string before = Ranking();
    ReadOnlyPath readOnly(file);
    if (!readOnly.Works()) {
        GTEST_SKIP() << "this machine cannot make a file read-only for this process";
    }
    auto run = Launch();
    OpenCalendar(*run);
    EXPECT_TRUE(Day(*run, 1).GoldMedal().IsActive());
    run->Tap("Day 25");
    run->Settle();
    run->Tap("Play");
    PlayAndWin(*run);
    auto& result = run->app.Get<UserWindow::ScrollWindowScreen>("ScrollWindow");
    ASSERT_TRUE(result.WinCalendarContainerObj().IsActiveInHierarchy());
    EXPECT_EQ(result.WinCalendarText().GetText(), "Points not saved");
    EXPECT_NE(result.WinCalendarText().GetColor(), UserWindow::Palette::Green)
        << "not in the colour of points earned";
    run->Tap("Return to Calendar");
    run->Settle();
    EXPECT_TRUE(Day(*run, 25).GoldMedal().IsActive()) << "the won day shows";
    // Days 1 and 2 gave 4 points and the unsaved win adds 2 from memory; the most a month of 31
    // days can give is 31 * 2 = 62.
    EXPECT_EQ(Calendar(*run).ShownLayout().ProgressText(), "6 of 62 points this month");
    // Counted before OK is tapped, because StorageNotices looks at active dialogs only.
    EXPECT_EQ(StorageNotices(*run).size(), 1u);
    run->Tap("OK");
    run->Settle();
    EXPECT_EQ(Ranking(), before);
}

} // namespace
