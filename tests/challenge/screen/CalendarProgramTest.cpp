/*
 * Plays the daily challenge through the running program: taps, keys, typed text and resized
 * windows go in, and the shown layout, open windows, settings, stored values and files are
 * checked. The shared fixture launches the program on a storage folder with a clock that reads 25
 * December 2026 unless a test sets its own. Input is followed by Settle before its outcome is
 * read, because screens and panels change over frames. The last test instead steps single frames,
 * since it measures what happens between them.
 */
#include "platform/Image.h"
#include "platform/Text.h"
#include "scoring/Nickname.h"
#include "challenge/screen/DailyChallengeTest.h"
#include "screens/hud/PopUpButton.h"

#include <set>

namespace {

// Presses the HUD pop-up menu's entry with this title.
void ChooseEntry(ProgramRun& run, const std::string& title) {
    for (HUD::PopUpButton* button : run.Scene().Hud().popUpWindow->popUpButtons) {
        // The title alone is not enough: a hidden button may carry it too, and a click at its
        // position would not choose it.
        if (button->IsActiveInHierarchy() && button->Title().GetText() == title) {
            run.app.Click(button->WorldPosition());
            run.Settle();
            return;
        }
    }
    // Marks the test as failed but does not stop it; the caller carries on with its next tap.
    ADD_FAILURE() << "no menu entry " << title;
}

TEST_F(DailyChallengeTest, EscapeGoesFromTodaysTopPlayersToTheMonthAndFromTheMonthToTheMenu) {
    auto run = Launch();
    CalendarScreen& screen = OpenCalendar(*run);
    run->Tap("Day 25"); // today: the top-players panel
    run->Settle();
    ASSERT_FALSE(screen.IsCalendarPanel());
    run->app.Key("Escape");
    run->Settle();
    EXPECT_TRUE(screen.IsCalendarPanel());
    run->app.Key("Escape");
    run->Settle();
    // The next line dereferences the window, so the test has to stop here if none is open.
    ASSERT_NE(run->Scene().Windows().TopWindow(), nullptr);
    EXPECT_EQ(run->Scene().Windows().TopWindow()->Name(), "MenuScreen");
}

TEST_F(DailyChallengeTest, AFreshFolderShowsTodaysMonthWithItsFilesAndPlayableDays) {
    auto run = Launch();
    CalendarScreen& screen = OpenCalendar(*run);
    EXPECT_EQ(screen.ShownLayout().MonthTitle(), "DECEMBER 2026");
    // Weeks start on Monday, so a month that begins on a Tuesday leaves one cell empty before day
    // 1.
    EXPECT_EQ(screen.CellBaseShift(), 1); // 1 December 2026 is a Tuesday
    std::string ranking = Ranking();
    // One line for each of December's 31 days, and the next check allows nothing but zeros and
    // line ends.
    EXPECT_EQ(std::count(ranking.begin(), ranking.end(), '\n'), 31);
    EXPECT_EQ(ranking.find_first_not_of("0\n"), std::string::npos);
    std::ifstream month(storage / "data" / "December 2026.txt");
    // The challenge file takes two lines a day: 31 * 2 = 62.
    EXPECT_EQ(std::count(std::istreambuf_iterator<char>(month), std::istreambuf_iterator<char>(), '\n'), 62);

    EXPECT_TRUE(Day(*run, 25).IsActiveCell());
    EXPECT_TRUE(Day(*run, 25).Double().IsActive());
    EXPECT_TRUE(Day(*run, 25).IsHaloPulsing());
    EXPECT_TRUE(Day(*run, 1).IsActiveCell());
    EXPECT_FALSE(Day(*run, 26).IsActiveCell());
    EXPECT_TRUE(run->app.Get("PrevMonth").IsActiveInHierarchy());
    // Today's month is the last one that can be reached, so there is no way forward from it.
    EXPECT_FALSE(run->app.Get("NextMonth").IsActiveInHierarchy());
    EXPECT_EQ(screen.ShownLayout().RankText(), "NONE");
    // 62 is what December can earn at most, 2 points on each of its 31 days.
    EXPECT_EQ(screen.ShownLayout().ProgressText(), "0 of 62 points this month");
    run->Tap("GlobalRanking");
    run->Settle();
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(screen.ShownLayout().ProgressText().rfind("0 of ", 0), 0u);
    EXPECT_NE(screen.ShownLayout().ProgressText().find(" points in all"), std::string::npos)
        << "the tab shown says what its figures count";
    // Returns to the month's figures before the day cells are tried.
    run->Tap("MonthRanking");
    run->Settle();

    // A day after today does nothing; an earlier day opens the same panel as today, for one point.
    run->Tap("Day 26");
    run->Settle();
    EXPECT_TRUE(screen.IsCalendarPanel());
    run->Tap("Day 24");
    run->Settle();
    // Stops here if the panel did not open, because Back on the month grid would leave the
    // calendar for the menu and mislead the steps below.
    ASSERT_FALSE(screen.IsCalendarPanel());
    EXPECT_EQ(screen.ShownLayout().Tournament().HeadLine(), "24 DECEMBER");
    EXPECT_TRUE(run->app.Get("SinglePoints").IsActiveInHierarchy());
    EXPECT_EQ(run->app.Get<Platform::Text>("SinglePoints").GetText(), "Win it for 1 ranking point");
    run->Tap("Back");
    run->Settle();
    EXPECT_TRUE(screen.IsCalendarPanel());
    run->Tap("Day 25");
    run->Settle();
    ASSERT_TRUE(run->app.Get("DoublePoints").IsActiveInHierarchy());
    EXPECT_EQ(run->app.Get<Platform::Text>("DoublePoints").GetText(), "Today: win it for 2 ranking points")
        << "today's line reads as the other days' do";
    run->Tap("Back");
    run->Settle();

    // The start month (one month before the first run) is the first one; its days before the start are grey.
    run->Tap("PrevMonth");
    run->Settle();
    EXPECT_EQ(screen.ShownLayout().MonthTitle(), "NOVEMBER 2026");
    EXPECT_FALSE(run->app.Get("PrevMonth").IsActiveInHierarchy());
    EXPECT_TRUE(run->app.Get("NextMonth").IsActiveInHierarchy());
    // One month before 25 December is 25 November: day 24 is still grey and day 25 is the first
    // that can be played.
    EXPECT_FALSE(Day(*run, 24).IsActiveCell());
    EXPECT_TRUE(Day(*run, 25).IsActiveCell());
    EXPECT_TRUE(Day(*run, 30).IsActiveCell());
    // The pulsing halo is not tied to today: in this earlier month it is on the last day.
    EXPECT_TRUE(Day(*run, 30).IsHaloPulsing());

    // The collection: up to six months, oldest first, none before the start month.
    run->Tap("Collection");
    run->Settle();
    ASSERT_TRUE(run->Scene().Windows().IsOpen("CollectionWindow"));
    Platform::Node& collection = *run->Scene().Windows().TopWindow();
    EXPECT_EQ(TextOf(*run, collection, "Month0"), "NOV 2026");
    // December, still running, is not listed, which leaves only November. The second slot remains
    // in the tree but is switched off, so Find still returns it.
    EXPECT_FALSE(collection.Find("Month1")->IsActive());
    EXPECT_FALSE(collection.Find("Medal1")->IsActive());
    // The cast is to a reference, so a node that is no image throws instead of giving a null
    // pointer.
    auto medalOf = [&](const char* name) {
        return dynamic_cast<Platform::Image&>(*collection.Find(name)).GetTexture();
    };
    // November has no points yet, so its slot shows the picture for medal 0.
    EXPECT_EQ(medalOf("Medal0"), ImageSettings::Instance().Medal(0));
    run->Tap("Return to Calendar");
    run->Settle();

    run->Tap("Back");
    run->Settle();
    EXPECT_TRUE(run->Scene().Windows().IsOpen("MenuScreen"));
    EXPECT_TRUE(run->app.Get("Badge2x").IsActive());
}

TEST_F(DailyChallengeTest, TwoDevicesGetTheSameDealForTheSameDay) {
    std::string deals[2];
    for (std::string& deal : deals) {
        // An emptied folder stands for a new device. The run is local to the loop body, so the
        // previous program has ended before its storage is removed.
        std::filesystem::remove_all(storage);
        auto run = Launch();
        OpenCalendar(*run);
        run->Tap("Day 25");
        run->Settle();
        // Today opens the top-players panel, which has no server yet.
        auto& top = Calendar(*run).ShownLayout().Tournament();
        EXPECT_EQ(top.HeadLine(), "25 DECEMBER");
        // Has to hold before the second row is read by index.
        ASSERT_EQ(top.RowTexts().size(), 2u);
        EXPECT_EQ(top.RowTexts()[1].first, Calendar::TournamentManager::NO_NETWORK);
        run->Tap("Play");
        run->Settle();
        GameSettings& settings = run->program->Settings();
        EXPECT_TRUE(settings.isCalendarGame);
        // Today's challenge is worth 2 points; an earlier day would be worth 1.
        EXPECT_EQ(settings.calendarTryEarnPoints, 2);
        deal = settings.calendarData;
        const auto& lists = run->program->Assets().winningDeals;
        // The expected text comes from the rule function itself, given the program's own lists and
        // a suit count of 1. This ties the screen to the shared rule and not just one run to the
        // other.
        EXPECT_EQ(deal, Calendar::DailyDealText(lists.For(1), lists.For(2), lists.For(4), 1, 2026, 12, 25));
    }
    // Without this, two empty deals would count as equal.
    EXPECT_FALSE(deals[0].empty());
    EXPECT_EQ(deals[0], deals[1]);
}

// Whether a text under the node reads `wanted`.
bool ShowsText(const Platform::Node& node, const std::string& wanted) {
    // Looks at the node itself first and then goes down through its children, stopping at the
    // first hit. The whole text must match, and nodes that hold no text are passed over by the
    // null result of the cast.
    if (const auto* text = dynamic_cast<const Platform::Text*>(&node); text != nullptr && text->GetText() == wanted) {
        return true;
    }
    for (const auto& child : node.Children()) {
        if (ShowsText(*child, wanted)) {
            return true;
        }
    }
    return false;
}

TEST_F(DailyChallengeTest, TheNicknameFollowsTheSharedRuleAndARefusedOneSaysWhatIsAllowed) {
    auto run = Launch();
    CalendarScreen& screen = OpenCalendar(*run);
    const std::string before = run->program->Store().GetString("Name");
    EXPECT_EQ(screen.ShownLayout().UserName(), before);
    // The name a fresh program starts with must itself pass the rule, or players could not save it
    // unchanged.
    EXPECT_TRUE(CalendarScreen::IsNameValid(before)) << before;

    // Delete empties the field before typing. The last refused case relies on it: typing nothing
    // would otherwise leave the old, valid name to be saved.
    auto enter = [&](const std::string& text) {
        run->Tap("Delete");
        run->app.ClickNode("InputField");
        run->app.Type(text);
        run->Tap("Save");
        run->Settle();
    };
    run->Tap("EditName");
    run->Settle();
    ASSERT_TRUE(run->Scene().Windows().IsOpen("InputWindow"));
    EXPECT_TRUE(ShowsText(*run->Scene().Windows().TopWindow(), Nickname::RULE))
        << "the editor says the rule first";
    // One name for each way to fail: a double space, a character that is not allowed, seventeen
    // letters, and nothing at all.
    for (const char* refused : {"two  spaces", "semi;colon", "abcdefghijklmnopq", ""}) {
        enter(refused);
        ASSERT_TRUE(run->Scene().Windows().IsOpen("DialogWindow")) << refused << ": the rule is shown";
        EXPECT_TRUE(ShowsText(*run->Scene().Windows().TopWindow(), Nickname::RULE)) << refused;
        EXPECT_EQ(run->program->Store().GetString("Name"), before);
        // Closes only the dialog. The editor beneath stays open, so the next name can be entered
        // without opening it again.
        run->Tap("OK");
        run->Settle();
        ASSERT_TRUE(run->Scene().Windows().IsOpen("InputWindow")) << refused << ": back to the editor";
    }
    // A single space between words is allowed. Once accepted, the name has to reach both the store
    // and the layout already on screen.
    enter("Ada Lovelace");
    EXPECT_FALSE(run->Scene().Windows().IsOpen("InputWindow"));
    EXPECT_EQ(run->program->Store().GetString("Name"), "Ada Lovelace");
    EXPECT_EQ(screen.ShownLayout().UserName(), "Ada Lovelace");
}

TEST_F(DailyChallengeTest, EveryRouteToTheCalendarOpensIt) {
    auto run = Launch();
    // "CHANGE SCORING" first when Vegas scoring is on; "OK" switches and opens the calendar.
    run->program->Settings().isStandardSet = false;
    run->Tap("DailyChallenge");
    run->Settle();
    ASSERT_TRUE(run->Scene().Windows().IsOpen("DialogWindow"));
    run->Tap("OK");
    run->Settle();
    EXPECT_TRUE(run->program->Settings().isStandardSet);
    ASSERT_TRUE(run->Scene().Windows().IsOpen("CalendarScreen"));

    // From a challenge under way: the new-game menu's "Return to Calendar", confirmed.
    run->Tap("Day 20");
    run->Settle();
    run->Tap("Play");
    run->Settle();
    ASSERT_FALSE(run->Scene().Windows().IsOpen("CalendarScreen"));
    EXPECT_EQ(run->program->Settings().calendarGameDay, 20);
    run->Tap("NewButton");
    run->Settle();
    ChooseEntry(*run, "Return to Calendar");
    run->Tap("OK");
    run->Settle();
    ASSERT_TRUE(run->Scene().Windows().IsOpen("CalendarScreen"));
    // Leaving a challenge before it is won books no points for its day.
    EXPECT_EQ(RankingLine(20), 0);

    // Back to the menu clears the challenge flag and its stored copy.
    run->Tap("Back");
    run->Settle();
    EXPECT_FALSE(run->program->Settings().isCalendarGame);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(run->program->Store().GetInt("isCalendarGame", -1), 0);
}

TEST_F(DailyChallengeTest, TheLayoutFollowsTheWindowsShape) {
    auto run = Launch();
    CalendarScreen& screen = OpenCalendar(*run);
    EXPECT_EQ(screen.ShownLayout().Name(), "CalendarLandscape");
    // The screen object stays the same while its layout is exchanged, so ShownLayout is asked
    // again after each resize rather than kept in a variable.
    run->app.Resize(720, 1280);
    run->Settle();
    EXPECT_EQ(screen.ShownLayout().Name(), "CalendarPortrait");
    // The new layout must be filled with the month that was showing, not merely swapped in.
    EXPECT_EQ(screen.ShownLayout().MonthTitle(), "DECEMBER 2026");
    run->app.Resize(1024, 768);
    run->Settle();
    EXPECT_EQ(screen.ShownLayout().Name(), "CalendarLandscapeTablet");
    // The cells of the layout shown are the ones a tap reaches.
    run->Tap("Day 24");
    run->Settle();
    EXPECT_FALSE(screen.IsCalendarPanel());
}

TEST_F(DailyChallengeTest, AClockBeforeTheTournamentOrFarAheadStillShowsItsMonth) {
    struct Case {
        Platform::LocalDate today;
        const char* title;
        const char* rank;
    };
    // Before 2017 the month lies outside the tournament; far ahead it is the tournament's first month.
    const Case cases[] = {{{2012, 5, 10}, "MAY 2012", "NO MEDAL YET"},
                          {{2027, 2, 14}, "FEBRUARY 2027", "NONE"},
                          {{9999, 12, 31}, "DECEMBER 9999", "NONE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case has to be a first run under its own clock, with no start month left over from
        // the case before.
        std::filesystem::remove_all(storage);
        // Built directly instead of through Launch because the date differs from case to case, so
        // the test must also bring the program to its launched state itself.
        ProgramRun run(storage, std::filesystem::path{}, c.today);
        ASSERT_TRUE(run.program->RunUntilLaunched());
        run.Settle();
        CalendarScreen& screen = OpenCalendar(run);
        EXPECT_EQ(screen.ShownLayout().MonthTitle(), c.title);
        EXPECT_EQ(screen.ShownLayout().RankText(), c.rank);
        EXPECT_TRUE(Day(run, c.today.day).IsActiveCell());
        run.Tap("GlobalRanking");
        run.Settle();
        // The tab for the whole tournament agrees with the month's: it covers no month in the
        // first case and just the one shown in the others.
        EXPECT_EQ(screen.ShownLayout().RankText(), c.rank);
    }
}

// A folder where the month's ranking file goes, which no process can write over: the calendar works from
// memory, shows the grid under its title, and says once why its progress is not saved.
TEST_F(DailyChallengeTest, AMonthWhoseRankingCannotBeWrittenStillShowsItsGridAndTellsOnce) {
    std::filesystem::create_directories(storage / "data" / "Ranking December 2026.txt");
    // Set up before the launch so that nothing logged from the start on is missed.
    ErrorLog errors;
    auto run = Launch();
    CalendarScreen& screen = OpenCalendar(*run);
    EXPECT_EQ(screen.ShownLayout().MonthTitle(), "DECEMBER 2026");
    for (int day : {1, 24, 25}) {
        EXPECT_TRUE(Day(*run, day).IsActiveCell()) << day;
    }
    EXPECT_TRUE(Day(*run, 25).Double().IsActive());
    EXPECT_EQ(screen.ShownLayout().ProgressText(), "0 of 62 points this month");
    const auto notices = StorageNotices(*run);
    // Has to be exactly one, and the next line reads it by index.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("could not be saved (is a directory)"), std::string::npos) << notices[0];
    run->Tap("OK");
    run->Settle();
    EXPECT_TRUE(StorageNotices(*run).empty());

    // The day's challenge can be chosen; going round the months and back tells nothing again.
    run->Tap("Day 24");
    run->Settle();
    ASSERT_FALSE(screen.IsCalendarPanel());
    EXPECT_EQ(screen.ShownLayout().Tournament().HeadLine(), "24 DECEMBER");
    run->Tap("Back");
    run->Settle();
    run->Tap("PrevMonth");
    run->Settle();
    run->Tap("NextMonth");
    run->Settle();
    // Leaves for the menu, so that the calendar below is opened anew and gets another chance to
    // repeat the notice.
    run->Tap("Back");
    run->Settle();
    EXPECT_EQ(OpenCalendar(*run).ShownLayout().MonthTitle(), "DECEMBER 2026");
    EXPECT_TRUE(StorageNotices(*run).empty()) << "told once a run";
    EXPECT_EQ(errors.lines.size(), 1u) << "and logged once";
}

} // namespace

TEST_F(DailyChallengeTest, TodaysHaloPulsesInStepsAndTheLoopSleepsBetweenThem) {
    auto run = Launch();
    OpenCalendar(*run);
    run->Settle();
    auto* halo = dynamic_cast<Platform::Image*>(Day(*run, 25).Find("Halo"));
    ASSERT_NE(halo, nullptr);
    // A copy, because the counters run on. The later one can be a reference, as it is read only
    // after the last step.
    const Platform::FrameCounts before = run->app.App().Counts();
    std::set<int> shades;
    for (int i = 0; i < 60; ++i) {
        // Sixty single frames make up the second that is measured. Only the alpha of the halo's
        // colour is collected, as the pulse shows there.
        run->app.Step(1);
        shades.insert(halo->GetColor().a);
    }
    const Platform::FrameCounts& after = run->app.App().Counts();
    // A second of the pulse: thirty steps, each on a frame it asked for, and the frames between slept
    // (a few safety wake-ups aside).
    EXPECT_GE(shades.size(), 28u);
    // Thirty of the sixty frames are drawn, give or take two. That leaves about thirty to be slept
    // through, of which at least 24 must be, so roughly six wake-ups are tolerated.
    EXPECT_NEAR(after.presented - before.presented, 30, 2);
    EXPECT_GE(after.skipped - before.skipped, 24);
    EXPECT_EQ(after.late, before.late);
}
