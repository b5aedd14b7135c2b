/*
 * Checks how the calendar's months, deals and wins are written to a data folder and read back. The
 * fixture lends one context, with a temporary folder, a key-value store, deal lists and a settable
 * today, to short-lived managers, so what one leaves behind reaches the next through files,
 * settings or that context. Tests fill the calendar fields of the settings, call BookWin, and
 * compare its result with the booked points and the exact text of the ranking file. That file has
 * one line per day, and day d sits at index d - 1 of a MonthRanking.
 */
#include "challenge/rules/DailyDeal.h"
#include "challenge/screen/CalendarIOManager.h"
#include "control/game/WinningDeals.h"
#include "engine/utility/Random.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/KeyValueStore.h"
#include "settings/records/GameSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Calendar;

namespace {

// A data folder and a store in a fresh temporary folder, a fixed today and small deal lists.
class CalendarStorageTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared below, so root is set before folder
    // and store use it. The comma expression first removes what an earlier run with the same test
    // name and process id left, then creates root/data, and only then hands the path to folder.
    CalendarStorageTest()
        : root(std::filesystem::temp_directory_path() /
               ("quillmoor-calendar-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()))),
          folder((std::filesystem::remove_all(root), std::filesystem::create_directories(root / "data"),
                  root / "data")),
          store(root / "settings.json"), random(5) {
        for (int suits : {1, 2, 4}) {
            std::vector<std::string> list;
            for (int i = 0; i < 20; ++i) {
                list.push_back(std::to_string(suits) + "-suit deal " + std::to_string(i));
            }
            deals.Set(suits, list);
        }
        threeCards = "deck a\r\nsolution a\r\ndeck b\r\nsolution b\r\n";
        // The context gets addresses of the fixture's members and a lambda that reads today, so a
        // test that later assigns to deals or today changes what a manager sees.
        context.folder = &folder;
        context.store = &store;
        context.today = [this] { return today; };
        context.deals = &deals;
        context.threeCardsText = &threeCards;
        context.random = &random;
    }
    ~CalendarStorageTest() override { std::filesystem::remove_all(root); }

    // Makes a new manager on each call, so a result that survives from one Io() to the next did
    // not come from a field of the old manager object.
    CalendarIOManager Io() { return CalendarIOManager(context, settings); }
    // Binary mode keeps line ends as they were written, and a missing file reads as an empty
    // string.
    std::string Read(const std::string& name) {
        std::ifstream in(root / "data" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& text) { folder.WriteText(name, text); }

    std::filesystem::path root;
    Platform::DataFolder folder;
    Platform::KeyValueStore store;
    SolitaireEngine::Utility::Random random;
    WinningDeals deals;
    std::string threeCards;
    GameSettings settings;
    Date today{2026, 12, 25};
    CalendarContext context;
};

TEST_F(CalendarStorageTest, AMonthShownFirstGetsItsFilesInTheirFormats) {
    auto io = Io();
    EXPECT_FALSE(io.HasMonthRanking(2, 2026));
    io.SaveMonthRanking(2, 2026, MonthRanking{});
    io.CreateMonthChallenge(2, 2026);
    std::string zeros;
    // 2026 is no leap year, so an unplayed February is 28 lines of 0.
    for (int d = 0; d < 28; ++d) {
        zeros += "0\n";
    }
    EXPECT_EQ(Read("Ranking Fabruary 2026.txt"), zeros);
    std::string month = Read("Fabruary 2026.txt");
    // Two lines, a deck and its solution, for each day: 2 * 28 = 56.
    EXPECT_EQ(std::count(month.begin(), month.end(), '\n'), 56);
    EXPECT_EQ(month.substr(0, 5), "deck ");
    // The arguments are day, month, year. An unwon day in a month with a ranking gives 0, while
    // March has no ranking and gives -1.
    EXPECT_EQ(io.GetDayMedal(3, 2, 2026), 0);
    EXPECT_EQ(io.GetDayMedal(3, 3, 2026), -1);
}

TEST_F(CalendarStorageTest, TheDayDealComesFromTheDateAndMarksTheDayKeys) {
    // The last argument is the length of the list, 20 as filled in the constructor, so the index
    // fits the list of each suit count.
    std::size_t index = DailyDealIndex(2026, 12, 5, 20);
    settings.cardPlayInGame = CardPlayInGameType::One;
    EXPECT_EQ(Io().GetDayChallenge(5, 12, 2026), "1-suit deal " + std::to_string(index));
    // The keys are day, month and year, zero-padded and without separators: 5 December 2026
    // becomes 05122026.
    EXPECT_EQ(store.GetInt("05122026First"), 1);
    EXPECT_EQ(store.GetInt("05122026"), static_cast<int>(index));
    // The same day again gives the same deal; another suit count the same place in its list.
    EXPECT_EQ(Io().GetDayChallenge(5, 12, 2026), "1-suit deal " + std::to_string(index));
    settings.cardPlayInGame = CardPlayInGameType::Four;
    EXPECT_EQ(Io().GetDayChallenge(5, 12, 2026), "4-suit deal " + std::to_string(index));
    // Without lists there is no deal, and it says so in the log instead of throwing into the screen.
    deals = WinningDeals();
    // The context points at the deals member, so the emptied lists reach this new manager without
    // setting the context up again.
    EXPECT_EQ(Io().GetDayChallenge(6, 12, 2026), "");
}

TEST_F(CalendarStorageTest, AWinIsBookedOnceWithItsPoints) {
    settings.calendarGameDay = 25;
    settings.calendarGameMonth = 12;
    settings.calendarGameYear = 2026;
    settings.calendarTryEarnPoints = 2;
    // No ranking exists for December 2026 yet, so this booking also has to start the month's file.
    EXPECT_EQ(Io().BookWin(), Booking::Stored);
    EXPECT_EQ(settings.calendarBookedPoints, 2);
    EXPECT_EQ(Io().LoadMonthRanking(12, 2026)[24], 2);
    // A replay worth 1 point must leave the stored 2 alone, which the medal check below confirms.
    settings.calendarTryEarnPoints = 1;
    EXPECT_EQ(Io().BookWin(), Booking::AlreadyWon);
    EXPECT_EQ(settings.calendarBookedPoints, 0) << "a replay earns nothing";
    EXPECT_EQ(Io().GetDayMedal(25, 12, 2026), 2);
    settings.calendarGameDay = 24;
    EXPECT_EQ(Io().BookWin(), Booking::Stored);
    // Each day takes two characters, a digit and a line end, so day 24 starts at 23 * 2 = 46 and
    // the four characters from there are days 24 and 25.
    EXPECT_EQ(Read("Ranking December 2026.txt").substr(46, 4), "1\n2\n");
}

// The booked day and points are those of a challenge the calendar could have offered: in the tournament,
// not after today, one or two points. Anything else books nothing and no file is made for it.
TEST_F(CalendarStorageTest, AWinOutsideTheTournamentOrWithOtherPointsBooksNothing) {
    struct Case {
        Date day;
        int points;
        Booking booking;
    };
    // The cases sit on both sides of each limit: 25 December 2026 is today and the 26th is
    // refused, 1 January 2017 is accepted and the day before is not. 31 November and day 0 do not
    // exist in the calendar, and 0 and 3 are the points just outside the range.
    const Case cases[] = {
        {{2026, 12, 25}, 1, Booking::Stored},   {{2017, 1, 1}, 2, Booking::Stored},
        {{2026, 12, 26}, 2, Booking::Refused},  {{9999, 12, 31}, 2, Booking::Refused},
        {{2016, 12, 31}, 1, Booking::Refused},  {{1, 1, 1}, 2, Booking::Refused},
        {{2026, 11, 31}, 1, Booking::Refused},  {{2026, 12, 0}, 1, Booking::Refused},
        {{2026, 12, 20}, 3, Booking::Refused},  {{2026, 12, 20}, 99, Booking::Refused},
        {{2026, 12, 20}, 0, Booking::Refused},  {{2026, 12, 20}, -7, Booking::Refused},
    };
    for (const Case& c : cases) {
        settings.calendarGameDay = c.day.day;
        settings.calendarGameMonth = c.day.month;
        settings.calendarGameYear = c.day.year;
        settings.calendarTryEarnPoints = c.points;
        EXPECT_EQ(Io().BookWin(), c.booking) << c.day.year << "-" << c.day.month << "-" << c.day.day << " " << c.points;
        // The settings are shared by the whole loop, so a refused win must also overwrite the
        // points that the stored win before it left there.
        EXPECT_EQ(settings.calendarBookedPoints, c.booking == Booking::Stored ? c.points : GameSettings::CALENDAR_NOT_STORED);
    }
    EXPECT_EQ(folder.List("Ranking *.txt"),
              (std::vector<std::string>{"Ranking December 2026.txt", "Ranking January 2017.txt"}));
    EXPECT_EQ(Io().GetDayMedal(20, 12, 2026), 0);
}

// A ranking that cannot be written (here a folder stands where its file goes, which even root cannot
// write over) is held in memory: the calendar shows the month and its won day, the booking says the
// points are not stored, and the file is written once it can be.
TEST_F(CalendarStorageTest, ARankingThatCannotBeWrittenIsHeldInMemoryUntilItCanBe) {
    std::filesystem::create_directories(root / "data" / "Ranking December 2026.txt");
    auto io = Io();
    EXPECT_FALSE(io.HasMonthRanking(12, 2026));
    // The save reports failure, yet the next line finds the month, because the ranking is now held
    // in memory.
    EXPECT_FALSE(io.SaveMonthRanking(12, 2026, MonthRanking{}));
    EXPECT_TRUE(io.HasMonthRanking(12, 2026));
    EXPECT_FALSE(context.storageProblem.empty());
    EXPECT_EQ(context.storageProblem.find('/'), std::string::npos) << "no path: " << context.storageProblem;
    settings.calendarGameDay = 25;
    settings.calendarGameMonth = 12;
    settings.calendarGameYear = 2026;
    settings.calendarTryEarnPoints = 2;
    EXPECT_EQ(io.BookWin(), Booking::NotStored);
    EXPECT_EQ(settings.calendarBookedPoints, GameSettings::CALENDAR_NOT_STORED);
    EXPECT_EQ(io.GetDayMedal(25, 12, 2026), 2) << "the won day shows";
    EXPECT_EQ(io.InitTournament().size(), 1u) << "the month is in the tournament";
    EXPECT_EQ(io.BookWin(), Booking::NotStored) << "booked again: still not stored, not earned twice";
    EXPECT_FALSE(io.StoreHeldRankings());

    // The folder in the way is empty, so remove can delete it, and the file's name is free again.
    std::filesystem::remove(root / "data" / "Ranking December 2026.txt");
    EXPECT_TRUE(io.StoreHeldRankings());
    // Day 25 starts at 24 * 2 = 48, so these two characters are the held win, now in the file.
    EXPECT_EQ(Read("Ranking December 2026.txt").substr(48, 2), "2\n");
    EXPECT_EQ(io.BookWin(), Booking::AlreadyWon);
}

TEST_F(CalendarStorageTest, AWinThatReachesAMedalIsKeptForTheNextOpening) {
    MonthRanking ranking{};
    ranking[0] = ranking[1] = ranking[2] = ranking[3] = 2; // 8 of the 10 Bronze needs
    Io().SaveMonthRanking(12, 2026, ranking);
    settings.calendarGameDay = 25;
    settings.calendarGameMonth = 12;
    settings.calendarGameYear = 2026;
    settings.calendarTryEarnPoints = 1;
    ASSERT_EQ(Io().BookWin(), Booking::Stored);
    // 8 + 1 = 9 is still below 10, so no medal is waiting.
    EXPECT_FALSE(context.pendingMedal);
    settings.calendarGameDay = 24;
    ASSERT_EQ(Io().BookWin(), Booking::Stored);
    // The second win makes 8 + 1 + 1 = 10 and reaches Bronze. The next rank is 15 points further
    // on, at 25.
    ASSERT_TRUE(context.pendingMedal);
    EXPECT_EQ(context.pendingMedal->before, 0);
    EXPECT_EQ(context.pendingMedal->after, 1);
    EXPECT_EQ(context.pendingMedal->needToNext, 15);
}

TEST_F(CalendarStorageTest, ADamagedRankingIsSetAsideAndStartsAgainFromTheReadableDays) {
    std::string text;
    for (int d = 1; d <= 31; ++d) {
        // Day 3 holds a readable 2 and day 7 a line that is no number, to show that one bad line
        // costs its own day and not the rest.
        text += d == 3 ? "2\n" : d == 7 ? "garbage\n" : "0\n";
    }
    Write("Ranking December 2026.txt", text);
    MonthRanking ranking = Io().LoadMonthRanking(12, 2026);
    EXPECT_EQ(ranking[2], 2);
    EXPECT_EQ(ranking[6], 0);
    const auto copies = Platform::CorruptCopies(root / "data" / "Ranking December 2026.txt");
    ASSERT_EQ(copies.size(), 1u);
    // The copy keeps the text as it was, bad line included, while the ranking file itself is
    // written anew with 31 readable lines.
    EXPECT_EQ(Read(copies[0].filename().string()), text);
    std::string again = Read("Ranking December 2026.txt");
    EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 31);
    EXPECT_EQ(again.substr(0, 6), "0\n0\n2\n");
    // The copy lies in the same folder as the ranking and must not count as a second month.
    EXPECT_EQ(Io().InitTournament().size(), 1u);
}

TEST_F(CalendarStorageTest, TheTournamentEndsWhateverTheClockSays) {
    auto io = Io();
    // No ranking file at all.
    EXPECT_TRUE(io.InitTournament().empty());
    EXPECT_EQ(io.GetGlobalRankingData({}).medal, NO_MEDAL_YET);
    io.SaveMonthRanking(11, 2026, MonthRanking{});
    io.SaveMonthRanking(12, 2026, MonthRanking{});
    // January 2027 gets no file, so February 2027 lies behind a gap as well as after today.
    io.SaveMonthRanking(2, 2027, MonthRanking{});
    Write("Ranking Nonsense 2026.txt", "0\n");
    EXPECT_EQ(io.InitTournament().size(), 2u);
    // A clock before 2017 and one far ahead.
    today = {2012, 5, 1};
    EXPECT_TRUE(io.InitTournament().empty());
    today = {99999, 1, 1};
    // February 2027 is no longer in the future for this clock, yet the count stays at two: the
    // month behind the gap is not taken in.
    EXPECT_EQ(io.InitTournament().size(), 2u);
    EXPECT_EQ(io.GetMonthRankingData(2, 2027, io.InitTournament()).medal, NO_MEDAL_YET);
}

} // namespace
