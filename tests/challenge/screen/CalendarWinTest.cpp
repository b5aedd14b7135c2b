#include "challenge/screen/DailyChallengeTest.h"

// Each test wins a game through the pointer: seconds each.
namespace {

TEST_F(DailyChallengeTest, WinningTodayBooksTwoAtOnceAndTheCalendarShowsTheMedal) {
    {
        // 8 points already: today's 2 reach Bronze.
        std::filesystem::create_directories(storage / "data");
        std::ofstream ranking(storage / "data" / "Ranking December 2026.txt");
        for (int d = 1; d <= 31; ++d) {
            ranking << (d <= 4 ? 2 : 0) << "\n";
        }
    }
    {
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
    EXPECT_EQ(RankingLine(25), 2);
}

TEST_F(DailyChallengeTest, AnEarlierDayBooksOneAndAReplayBooksNothing) {
    auto run = Launch();
    OpenCalendar(*run);
    run->Tap("Day 24");
    run->Settle();
    run->Tap("Play");
    PlayAndWin(*run);
    EXPECT_EQ(RankingLine(24), 1);
    run->Tap("Return to Calendar");
    run->Settle();
    EXPECT_TRUE(Day(*run, 24).SilverMedal().IsActive());
    EXPECT_TRUE(Day(*run, 25).IsHaloPulsing());
    run->Tap("Day 24");
    run->Settle();
    run->Tap("Replay");
    PlayAndWin(*run);
    EXPECT_EQ(RankingLine(24), 1);
    EXPECT_EQ(RankingLine(25), 0);
}
} // namespace
