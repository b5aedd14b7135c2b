/*
 * Checks what a program start makes of the stored settings: defaults on a first run, the player's
 * name, the calendar's start date and the full reset. A test usually writes a state to disk,
 * builds a run on it, calls StartUp, and then compares the records in memory with a fresh reading
 * of the file. Runs in one test share the same folder, so what one leaves behind is what the next
 * one finds. Tests that need a true first run delete settings.json first.
 */
#include "platform/Logger.h"
#include "scoring/Digest.h"
#include "scoring/Nickname.h"
#include "settings/store/StoreFixture.h"

namespace {

using GameProgressTest = StoreTest;

TEST_F(GameProgressTest, FirstRunGivesDefaultsANameAndAStartDateButNoDocumentYet) {
    auto run = Run();
    run->StartUp();

    EXPECT_EQ(PrefMainData::From(run->settings), PrefMainData{});
    // Worth its own check because the full reset leaves this setting true, while a first start
    // gives false.
    EXPECT_FALSE(run->settings.isOneCardSet);
    EXPECT_EQ(run->settings.deviceUniqueIdentifier, DEVICE_ID);
    EXPECT_EQ(run->settings.playerName, Nickname::Default(DEVICE_ID));
    EXPECT_EQ(run->settings.startYear, 2026);
    EXPECT_EQ(run->settings.startMonth, 2);
    EXPECT_EQ(run->settings.startDay, 15);

    // Name and start date are on disk at once; the documents wait for the first save point.
    auto onDisk = StoredOnDisk();
    EXPECT_EQ(onDisk.GetString("Name"), Nickname::Default(DEVICE_ID));
    EXPECT_EQ(onDisk.GetString("StartCallendarDate"), "2026:2:15");
    EXPECT_FALSE(onDisk.HasKey("Setting"));
    EXPECT_FALSE(onDisk.HasKey("Stats"));
}

TEST_F(GameProgressTest, StartUpResetsTheRunStateAndKeepsWhatIsNotReset) {
    auto run = Run();
    auto& s = run->settings;
    // Set to the opposite of the expected result, so a flag the reset misses is noticed.
    s.isCalendarGame = s.isGameWon = s.isGameStarted = s.isMenu = s.isCriticalChanges = true;
    s.calendarGameDay = 5;
    s.calendarGameMonth = 3;
    s.calendarGameYear = 2026;
    s.calendarTryEarnPoints = 2;
    s.winingMode = true;
    s.calendarData = "deal";
    s.calendarIsOneCardSet = true;
    s.isSocial = true;
    run->progress.InitPlayerPref();

    EXPECT_FALSE(s.isCalendarGame || s.isGameWon || s.isGameStarted || s.isMenu || s.isCriticalChanges);
    // Before the call the four add up to 5 + 3 + 2026 + 2 = 2036.
    EXPECT_EQ(s.calendarGameDay + s.calendarGameMonth + s.calendarGameYear + s.calendarTryEarnPoints, 0);
    EXPECT_TRUE(s.winingMode);
    EXPECT_EQ(s.calendarData, "deal");
    EXPECT_TRUE(s.calendarIsOneCardSet);
    EXPECT_TRUE(s.isSocial);
}

TEST_F(GameProgressTest, TheDefaultNameComesFromTheIdentifiersDigestNeverFromTheIdentifier) {
    for (const char* deviceId : {"0123456789abcdef", "3f2a9b1c-44de-8e0f-1234-56789abcdef0", ""}) {
        SCOPED_TRACE(deviceId);
        // A name left by the previous identifier would be a valid stored name and be kept, hiding
        // the default under test.
        std::filesystem::remove(root / "settings.json");
        auto run = Run(deviceId);
        run->StartUp();
        // "ID" and ten hex digits make 12 characters, which the nickname rule has to accept, or
        // the default would be refused at the next start.
        EXPECT_EQ(run->settings.playerName, "ID" + GameScore::Sha256Hex(deviceId).substr(0, 10));
        EXPECT_TRUE(Nickname::IsValid(run->settings.playerName));
    }
}

TEST_F(GameProgressTest, AStoredNameIsKeptOnlyWhenTheNicknameRuleTakesIt) {
    // The refused ones are an emoji, an empty name, one of 17 characters and one with two spaces
    // in a row.
    const struct {
        const char* stored;
        bool kept;
    } cases[] = {
        {"Marigold", true},
        {"Ada Lovelace", true},
        {"\xF0\x9F\x98\x80", false},
        {"", false},
        {"Seventeen-letters", false},
        {"two  spaces", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            // The block ends this store's life before the run opens the same file, so the run
            // starts from what was saved.
            auto store = StoredOnDisk();
            store.SetString("Name", c.stored);
            store.Save();
        }
        auto run = Run();
        run->StartUp();
        EXPECT_EQ(run->settings.playerName, c.kept ? std::string(c.stored) : Nickname::Default(run->settings.deviceUniqueIdentifier));
    }
}

// `stored` is the text expected on disk, as year:month:day without leading zeros, and `start` is
// the same date as the settings should hold it.
struct StartDateCase {
    Platform::LocalDate today;
    const char* stored;
    Platform::LocalDate start;
};

TEST_F(GameProgressTest, TheCalendarStartsOneMonthBeforeTheFirstRun) {
    const StartDateCase cases[] = {
        {{2026, 3, 15}, "2026:2:15", {2026, 2, 15}},
        {{2026, 1, 10}, "2025:12:10", {2025, 12, 10}},
        // The day is fitted to the shorter month, leap years included.
        {{2026, 3, 31}, "2026:2:28", {2026, 2, 28}},
        {{2028, 3, 30}, "2028:2:29", {2028, 2, 29}},
        {{2026, 5, 31}, "2026:4:30", {2026, 4, 30}},
        {{2027, 12, 1}, "2027:11:1", {2027, 11, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A start date kept from the previous case would win over a new one, so the file has to
        // go.
        std::filesystem::remove(root / "settings.json");
        auto run = Run(DEVICE_ID, c.today);
        run->StartUp();
        EXPECT_EQ(run->store.GetString("StartCallendarDate"), c.stored);
        EXPECT_EQ(run->settings.startYear, c.start.year);
        EXPECT_EQ(run->settings.startMonth, c.start.month);
        EXPECT_EQ(run->settings.startDay, c.start.day);
    }
}

TEST_F(GameProgressTest, AStoredStartDateIsKeptOnLaterDays) {
    // This first run stores 2026:2:15 and is gone at the end of the statement. If the September
    // run made a new date, it would be 2 August.
    Run(DEVICE_ID, {2026, 3, 15})->StartUp();
    auto later = Run(DEVICE_ID, {2026, 9, 2});
    later->StartUp();
    EXPECT_EQ(later->settings.startMonth, 2);
    EXPECT_EQ(later->settings.startDay, 15);
}

TEST_F(GameProgressTest, AStoredDayPastTheMonthsEndIsReadAsItsLastDay) {
    {
        auto store = StoredOnDisk();
        // A day from 1 to 31 that the month lacks is fitted to the month, here 28. It is not
        // treated as damage, unlike the month 13 or day 0 further down.
        store.SetString("StartCallendarDate", "2026:2:31");
        store.Save();
    }
    auto run = Run(DEVICE_ID, {2026, 9, 2});
    run->StartUp();
    EXPECT_EQ(run->settings.startYear, 2026);
    EXPECT_EQ(run->settings.startMonth, 2);
    EXPECT_EQ(run->settings.startDay, 28);
}

TEST_F(GameProgressTest, AStartDateAtTheBoundsOfItsYearsIsKept) {
    // Years run from 0 to 9999. Rebuilding the text from the settings below shows that the date
    // was read and not replaced.
    for (const char* text : {"0:12:1", "9999:12:31"}) {
        SCOPED_TRACE(text);
        {
            auto store = StoredOnDisk();
            store.SetString("StartCallendarDate", text);
            store.Save();
        }
        auto run = Run();
        run->StartUp();
        EXPECT_EQ(std::to_string(run->settings.startYear) + ":12:" + std::to_string(run->settings.startDay), text);
        EXPECT_TRUE(PlayerPrefAPI::CorruptCopies(StoredOnDisk(), "StartCallendarDate").empty());
    }
}

TEST_F(GameProgressTest, AnUnreadableStartDateIsKeptAsideAndMadeAnew) {
    // Too few or too many parts, parts that are empty or no number, months and days outside their
    // ranges, and years just outside 0 to 9999 or as large as an int can hold.
    const char* damaged[] = {"2026:2",    "2026:2:15:1", "2026:feb:15", "",         "2026::15",
                             "2026:13:1", "2026:0:5",    "2026:3:0",    "2026:3:-4", "10000:1:1",
                             "-1:12:31",  "2147483647:12:1"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        {
            auto store = StoredOnDisk();
            store.SetString("StartCallendarDate", text);
            store.Save();
        }
        auto run = Run();
        // Started after the run is built but before StartUp, where the date is read and the
        // message logged.
        Platform::LogCapture log;
        run->StartUp();
        EXPECT_TRUE(log.Contains("StartCallendarDate"));
        EXPECT_EQ(run->settings.startMonth, 2);
        EXPECT_EQ(run->settings.startDay, 15);
        auto onDisk = StoredOnDisk();
        EXPECT_EQ(onDisk.GetString("StartCallendarDate"), "2026:2:15");
        // The file is not deleted between cases, so copies from earlier rounds are still there.
        // The last in the list must be the one just set aside.
        const auto copies = PlayerPrefAPI::CorruptCopies(onDisk, "StartCallendarDate");
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(onDisk.GetString(copies.back()), text);
    }
}

TEST_F(GameProgressTest, TheFullResetForgetsEverything) {
    {
        // Leaves something of each kind for the reset to remove: changed settings, statistics, a
        // chosen name, loose keys and files.
        auto run = Run();
        run->StartUp();
        run->settings.isSoundSet = false;
        run->settings.isComulativeVegasSet = true;
        run->settings.scoreComulativeVegasOne = 480;
        run->settings.danceCurrentCounter = 9;
        run->settings.cardPlayInGame = CardPlayInGameType::Two;
        run->stats.CountGamePlayed(1);
        run->stats.SetStatsScoreAndTime(1, 800, 200);
        run->store.SetString("Name", "Marigold");
        run->store.SetString("15032026First", "1");
        run->store.SetInt("isCalendarGame", 1);
        run->store.SetInt("launchCount", 4);
        ASSERT_TRUE(run->prefs.Set());
        run->data.WriteText("Ranking March 2026.txt", "0\n2\n");
        run->data.WriteText("March 2026.txt", "deck\nsolution\n");
        // A name without a dot shows that the reset does not pick files by extension.
        run->data.WriteText("notes", "no extension");
    }

    auto run = Run("feedc0ffee99887766");
    run->StartUp();
    // Raised after StartUp, which clears it, so that the check below tests Clear itself.
    run->settings.isGameStarted = true;
    run->progress.Clear();

    // Only the new default name is left on disk, and no file in the data folder.
    auto onDisk = StoredOnDisk();
    EXPECT_TRUE(onDisk.HasKey("Name"));
    for (const char* key :
         {"Setting", "Stats", "15032026First", "isCalendarGame", "launchCount", "StartCallendarDate"}) {
        // The start date must be gone too, because a stored one would be kept by the next start
        // instead of being made anew.
        EXPECT_FALSE(onDisk.HasKey(key)) << key;
    }
    EXPECT_EQ(onDisk.GetString("Name"), Nickname::Default(run->settings.deviceUniqueIdentifier));
    EXPECT_TRUE(run->data.List("*").empty());

    // The records hold the reset values until the next run.
    auto& s = run->settings;
    EXPECT_EQ(s.playerName, Nickname::Default(s.deviceUniqueIdentifier));
    EXPECT_TRUE(s.isSoundSet);
    EXPECT_FALSE(s.isComulativeVegasSet);
    // The reset values are not the first-run defaults: one-card play is on here and the start date
    // is 1 January 2017, while the next start below gives one-card play off and a date from its
    // own day.
    EXPECT_TRUE(s.isOneCardSet);
    EXPECT_EQ(s.scoreComulativeVegasOne, 0);
    EXPECT_EQ(s.danceCurrentCounter, 0);
    EXPECT_EQ(s.cardPlayInGame, CardPlayInGameType::One);
    EXPECT_FALSE(s.isGameStarted);
    EXPECT_EQ(s.startDay, 1);
    EXPECT_EQ(s.startMonth, 1);
    EXPECT_EQ(s.startYear, 2017);
    EXPECT_EQ(run->stats, StatsSettings{});

    // The next run starts over: defaults again, a fresh start date from that day.
    run.reset();
    auto next = Run("feedc0ffee99887766", {2026, 6, 20});
    next->StartUp();
    EXPECT_FALSE(next->settings.isOneCardSet);
    EXPECT_EQ(next->settings.playerName, Nickname::Default("feedc0ffee99887766"));
    // One month before 20 June, the day of this run, so nothing of the earlier date is left.
    EXPECT_EQ(next->store.GetString("StartCallendarDate"), "2026:5:20");
    EXPECT_EQ(next->stats, StatsSettings{});
}

} // namespace
