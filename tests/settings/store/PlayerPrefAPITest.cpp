/*
 * Drives settings and statistics through saving, restarting and damage, comparing what is on disk
 * with what the next start loads. The usual path is to put settings.json in place, directly or
 * through a first run, let that scope close, then start a fresh run on the same folder. Two
 * documents are kept, under "Setting" and "Stats", and the suit count from the first decides where
 * old statistics from the second are filed. A stored value that cannot be read whole is copied
 * aside, and its unreadable parts take their defaults.
 */
#include "platform/AtomicFile.h"
#include "platform/Logger.h"
#include "control/scoring/ManagerLogic.h"
#include "settings/records/StoredRange.h"
#include "settings/store/DefaultSettingsText.h"
#include "settings/store/SettingDocument.h"
#include "settings/store/StoreFixture.h"

#include <climits>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using PlayerPrefAPITest = StoreTest;

// The literal text pins member names, order and number forms, so renaming or moving a member fails
// here even where a round trip would still pass. The suit choice is stored as a number: Two is
// written as 1.
TEST_F(PlayerPrefAPITest, SavingStoresTheExactDocumentText) {
    {
        auto run = Run();
        run->StartUp();
        run->settings.isAutoHintSet = false;
        run->settings.visualCardBacksSet = 4;
        run->settings.scoreComulativeVegasThree = -104;
        run->settings.cardPlayInGame = CardPlayInGameType::Two;
        // Not stored: a change here must not reach the document.
        run->settings.winingMode = true;
        ASSERT_TRUE(run->prefs.Set());
    }
    // The run is gone by now, so the text compared comes from the file and not from a live store.
    EXPECT_EQ(StoredOnDisk().GetString("Setting"),
              R"({"settings":{"isSoundSet":true,"isStandardSet":true,"isComulativeVegasSet":false,)"
              R"("isOneCardSet":false,"isAutoTapMoveSet":true,"isAutoHintSet":false,"isHandSet":true,)"
              R"("isScoreSet":true,"isMoveTimeSet":true,"isEffectSet":true,"isCongratsScreenSet":true,)"
              R"("visualPlayBackgroundSet":0,"visualCardBacksSet":4,"scoreComulativeVegasOne":0,)"
              R"("scoreComulativeVegasThree":-104,"danceCurrentCounter":0,"cardPlayInGame":1,)"
              R"("isFourColourSet":false,"isLargeFacesSet":false,"isWarnLostSet":false}})");
}

TEST_F(PlayerPrefAPITest, ChoicesAndStatisticsSurviveARestart) {
    StatsSettings played;
    {
        auto run = Run();
        run->StartUp();
        run->settings.isSoundSet = false;
        run->settings.isStandardSet = false;
        run->settings.isComulativeVegasSet = true;
        run->settings.scoreComulativeVegasOne = 312;
        run->settings.danceCurrentCounter = 17;
        run->settings.cardPlayInGame = CardPlayInGameType::Four;
        // Entry 4 is two-suit Vegas: with three modes per suit count it is 3 * 1 + 1. One loss and
        // one win in two games give the win rate of 50 checked after the restart, so
        // CalculateStats has to follow the counting.
        run->stats.CountGamePlayed(4);
        run->stats.CountGamePlayed(4);
        run->stats.SetStatsStreak(4, false);
        run->stats.SetStatsStreak(4, true);
        run->stats.SetStatsScoreAndTime(4, 312, 611);
        run->stats.CalculateStats();
        run->stats.AddLastGame({"Deal #12345", true, 312, 611});
        run->stats.AddLastGame({"Daily challenge 2026-12-23", false, 40, 90});
        played = run->stats;
        ASSERT_TRUE(run->prefs.Set());
    }
    auto next = Run();
    next->StartUp();
    EXPECT_FALSE(next->settings.isSoundSet);
    EXPECT_FALSE(next->settings.isStandardSet);
    EXPECT_TRUE(next->settings.isComulativeVegasSet);
    EXPECT_EQ(next->settings.scoreComulativeVegasOne, 312);
    EXPECT_EQ(next->settings.danceCurrentCounter, 17);
    EXPECT_EQ(next->settings.cardPlayInGame, CardPlayInGameType::Four);
    EXPECT_EQ(next->stats, played);
    EXPECT_EQ(next->stats.gamesPlayed[4], 2);
    EXPECT_EQ(next->stats.winRate[4], 50);
}

TEST_F(PlayerPrefAPITest, ChangesAfterTheLastSaveAreNotStored) {
    {
        auto run = Run();
        run->StartUp();
        ASSERT_TRUE(run->prefs.Set());
        // Changed after Set and then dropped with the run. Destroying a run must not save by
        // itself, so the next start still sees the flag on and the statistics empty.
        run->settings.isEffectSet = false;
        run->stats.CountGamePlayed(0);
    }
    auto next = Run();
    next->StartUp();
    EXPECT_TRUE(next->settings.isEffectSet);
    EXPECT_EQ(next->stats, StatsSettings{});
}

TEST_F(PlayerPrefAPITest, ADocumentMissingMembersReadsThemAsDefaults) {
    {
        auto store = StoredOnDisk();
        // Written by an older version: no suit count, and only some of the flags.
        store.SetString("Setting", R"({"settings":{"isStandardSet":false,"isOneCardSet":true,)"
                                   R"("scoreComulativeVegasThree":-52}})");
        store.SetString("Stats", R"({"gamesPlayed":[0,0,0,3,0,0]})");
        store.Save();
    }
    auto run = Run();
    // Values left over in the records must not shine through the missing members.
    run->settings.isSoundSet = false;
    run->settings.cardPlayInGame = CardPlayInGameType::Four;
    run->stats.gamesWon[1] = 9;
    // The statistics must be filed by the suit count just read, not by the leftover one. Old entry
    // 3 is the second of the Vegas pair: under one suit it lands on 3 * 0 + 1 = 1, while the
    // leftover Four would have sent it to entry 7.
    run->prefs.Get();
    EXPECT_FALSE(run->settings.isStandardSet);
    EXPECT_TRUE(run->settings.isOneCardSet);
    EXPECT_EQ(run->settings.scoreComulativeVegasThree, -52);
    EXPECT_TRUE(run->settings.isSoundSet);
    EXPECT_EQ(run->settings.cardPlayInGame, CardPlayInGameType::One);
    // The old Vegas "Draw 3" games are now one-suit Vegas games, the suit count the settings hold.
    EXPECT_EQ(run->stats.gamesPlayed[1], 3);
    EXPECT_EQ(run->stats.gamesWon[1], 0);
}

// A damaged text and the key it replaces; the other key keeps a good document that must still
// load.
struct CorruptCase {
    const char* key;
    const char* text;
};

TEST_F(PlayerPrefAPITest, ACorruptDocumentGivesDefaultsIsLoggedAndKeptAside) {
    // The texts range from cut-off JSON to well-formed JSON with a member of the wrong kind. Three
    // entries are damage because a statistics array has six or nine.
    const CorruptCase cases[] = {
        {"Setting", R"({"settings":{"isSoundSet":false,"isHandSet")"},
        {"Setting", R"({"settings":{"isSoundSet":"no"}})"},
        {"Stats", R"({"gamesPlayed":[1,2,3]})"},
        {"Stats", "garbage"},
        {"Stats", R"({"lastGames":[{"deal":"Deal #1","won":"yes","score":1,"time":2}]})"},
        {"Stats", R"({"lastGames":{"deal":"Deal #1"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        {
            auto store = StoredOnDisk();
            // Removes the keys and copies of the previous case, so the checks below see this one
            // alone.
            store.DeleteAll();
            store.SetString("Setting", R"({"settings":{"isSoundSet":false,"visualCardBacksSet":2}})");
            store.SetString("Stats", R"({"gamesWon":[1,1,1,1,1,1,1,1,1]})");
            store.SetString(c.key, c.text);
            store.Save();
        }
        auto run = Run();
        run->settings.isScoreSet = false;
        run->stats.topScore[1] = 70;
        Platform::LogCapture log;
        run->StartUp();

        EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\""));
        // Selects the expected side. With the settings broken, sound returns to true and the card
        // back to 0 while gamesWon[0] keeps its stored 1; with the statistics broken the three
        // read false, 2 and 0.
        bool settingBroken = std::string(c.key) == "Setting";
        EXPECT_EQ(run->settings.isSoundSet, settingBroken);
        EXPECT_EQ(run->settings.visualCardBacksSet, settingBroken ? 0 : 2);
        EXPECT_TRUE(run->settings.isScoreSet);
        EXPECT_EQ(run->stats.gamesWon[0], settingBroken ? 1 : 0);
        EXPECT_EQ(run->stats.topScore[1], 0);

        // The unreadable text waits on disk, and the next save cannot overwrite it.
        ASSERT_TRUE(run->prefs.Set());
        auto onDisk = StoredOnDisk();
        // Copies are listed oldest first, so back() is the one made by this start.
        const auto copies = PlayerPrefAPI::CorruptCopies(onDisk, c.key);
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(onDisk.GetString(copies.back()), c.text);
        EXPECT_NE(onDisk.GetString(c.key), c.text);
    }
}

TEST_F(PlayerPrefAPITest, OnlyTheDamagedMembersTakeTheirDefaults) {
    {
        auto store = StoredOnDisk();
        // One member of the wrong kind, one choice out of range, the rest as chosen.
        store.SetString("Setting",
                        R"({"settings":{"isSoundSet":"yes","isHandSet":false,"visualCardBacksSet":6,)"
                        R"("visualPlayBackgroundSet":3,"danceCurrentCounter":9,"cardPlayInGame":2}})");
        store.SetString("Stats",
                        R"({"gamesPlayed":[4,0,0,0,0,0],"gamesWon":"many","topScore":[1,2,3,4,5,6]})");
        store.Save();
    }
    auto run = Run();
    Platform::LogCapture log;
    run->StartUp();
    EXPECT_TRUE(log.Contains("isSoundSet"));
    EXPECT_TRUE(log.Contains("visualCardBacksSet"));
    EXPECT_TRUE(run->settings.isSoundSet);
    // The last card back is 5, so 6 falls back to 0. The values 3, 9 and 2 beside it are in range
    // and survive.
    EXPECT_EQ(run->settings.visualCardBacksSet, 0);
    EXPECT_FALSE(run->settings.isHandSet);
    EXPECT_EQ(run->settings.visualPlayBackgroundSet, 3);
    EXPECT_EQ(run->settings.danceCurrentCounter, 9);
    EXPECT_EQ(run->settings.cardPlayInGame, CardPlayInGameType::Four);
    // An older six-entry document, filed under the four suits the settings hold: standard is entry 6,
    // cumulative Vegas entry 8 (its two old best scores 5 and 6 keep the larger).
    EXPECT_EQ(run->stats.gamesPlayed[6], 4);
    EXPECT_EQ(run->stats.gamesWon[6], 0);
    EXPECT_EQ(run->stats.topScore[8], 6);
    // The stored text is kept aside once, as it was, and the key now holds what was read.
    auto onDisk = StoredOnDisk();
    ASSERT_EQ(PlayerPrefAPI::CorruptCopies(onDisk, "Setting").size(), 1u);
    EXPECT_THAT(onDisk.GetString(PlayerPrefAPI::CorruptCopies(onDisk, "Setting")[0]),
                ::testing::HasSubstr(R"("isSoundSet":"yes")"));
    EXPECT_EQ(PlayerPrefAPI::CorruptCopies(onDisk, "Stats").size(), 1u);
    // Set was not called, so this start finds a readable document only because the first start
    // rewrote the key. Without that rewrite the same damage would be met again.
    auto again = Run();
    again->StartUp();
    EXPECT_EQ(PlayerPrefAPI::CorruptCopies(StoredOnDisk(), "Setting").size(), 1u);
    EXPECT_FALSE(again->settings.isHandSet);
}

TEST_F(PlayerPrefAPITest, StoredScoresPastTheirBoundsAreKeptAsideAndAScoreAtTheBoundStaysThere) {
    {
        auto store = StoredOnDisk();
        // The first score fits an int but exceeds the limit of 1000000000; the second sits exactly
        // on the negative limit. The flags select cumulative Vegas, and with isOneCardSet missing
        // and therefore false, the scoring below continues from the second score.
        store.SetString("Setting", R"({"settings":{"isStandardSet":false,"isComulativeVegasSet":true,)"
                                   R"("scoreComulativeVegasOne":2147483000,"scoreComulativeVegasThree":-1000000000}})");
        store.SetString("Stats", R"({"gamesPlayed":[3,0,0,0,0,0,0,0,0],"topScore":[1000000001,0,0,0,0,0,0,0,0]})");
        store.Save();
    }
    auto run = Run();
    Platform::LogCapture log;
    run->StartUp();
    EXPECT_TRUE(log.Contains("scoreComulativeVegasOne is out of range"));
    EXPECT_TRUE(log.Contains("topScore holds a value outside"));
    EXPECT_EQ(run->settings.scoreComulativeVegasOne, 0);
    EXPECT_EQ(run->settings.scoreComulativeVegasThree, -StoredRange::SCORE_LIMIT) << "at its bound it reads";
    EXPECT_EQ(run->stats.topScore[0], 0);
    EXPECT_EQ(run->stats.gamesPlayed[0], 3) << "the rest of the statistics load";
    auto onDisk = StoredOnDisk();
    EXPECT_EQ(PlayerPrefAPI::CorruptCopies(onDisk, "Setting").size(), 1u);
    EXPECT_EQ(PlayerPrefAPI::CorruptCopies(onDisk, "Stats").size(), 1u);

    // A cumulative Vegas deal from the lowest score saturates there, and what it stores reads back.
    ManagerUtils::ManagerLogic logic(run->settings, run->stats);
    logic.InitScoring();
    EXPECT_EQ(logic.score, -StoredRange::SCORE_LIMIT);
    // Adding INT_MIN to -1000000000 leaves the range of an int, so the sum must be clamped without
    // overflowing on the way.
    logic.AddScore(INT_MIN);
    EXPECT_EQ(logic.score, -StoredRange::SCORE_LIMIT);
    // The first call already reaches the upper limit, as -1000000000 + 2147483647 = 1147483647.
    // The second starts from the limit, where a plain int sum would overflow.
    logic.AddScore(INT_MAX);
    logic.AddScore(INT_MAX);
    EXPECT_EQ(logic.score, StoredRange::SCORE_LIMIT);
    // Comes before Set so that the running score is in the settings record when the document is
    // written; the next start reads it from scoreComulativeVegasThree.
    logic.SetStopStatsAndSetting();
    ASSERT_TRUE(run->prefs.Set());
    auto next = Run();
    Platform::LogCapture quiet;
    next->StartUp();
    EXPECT_EQ(next->settings.scoreComulativeVegasThree, StoredRange::SCORE_LIMIT);
    EXPECT_FALSE(quiet.Contains("cannot be read whole")) << "what the game stored is read back whole";
}

TEST_F(PlayerPrefAPITest, OutOfRangeChoicesReadAsTheirDefaults) {
    struct Case {
        const char* member;
        const char* value;
    };
    for (Case c :
         {Case{"visualCardBacksSet", "6"}, Case{"visualCardBacksSet", "-1"}, Case{"visualCardBacksSet", "99"},
          Case{"visualPlayBackgroundSet", "5"}, Case{"visualPlayBackgroundSet", "-1"}}) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value);
        std::string why;
        // The value is spliced in without quotes, so it is a number of the right kind and its
        // range is the sole reason to refuse it. Parse still yields a document, with the member at
        // its default and named in why.
        auto parsed = SettingDocument::Parse(
            std::string(R"({"settings":{")") + c.member + R"(":)" + c.value + "}}", &why);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, PrefMainData{});
        EXPECT_THAT(why, ::testing::HasSubstr(c.member));
    }
    auto last =
        SettingDocument::Parse(R"({"settings":{"visualCardBacksSet":5,"visualPlayBackgroundSet":4}})");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->settings.visualCardBacksSet, 5);
    EXPECT_EQ(last->settings.visualPlayBackgroundSet, 4);
}

TEST_F(PlayerPrefAPITest, AValueOfTheWrongKindIsKeptAsideAsItWas) {
    {
        // Written as raw JSON because SetString stores text, and here the keys must hold a number
        // and an object. The stream closes with its scope, which flushes the file before the run
        // opens it.
        auto file = std::ofstream(root / "settings.json");
        file << R"({"Setting":5,"Stats":{"gamesPlayed":[1,2,3,4,5,6]}})";
    }
    auto run = Run();
    Platform::LogCapture log;
    run->StartUp();
    EXPECT_TRUE(log.Contains("not text"));
    EXPECT_FALSE(log.Contains("not JSON"));
    auto onDisk = StoredOnDisk();
    const auto settingCopies = PlayerPrefAPI::CorruptCopies(onDisk, "Setting");
    const auto statsCopies = PlayerPrefAPI::CorruptCopies(onDisk, "Stats");
    ASSERT_EQ(settingCopies.size(), 1u);
    ASSERT_EQ(statsCopies.size(), 1u);
    // The copies keep their kind: 5 is still a number, and the object has not been turned into
    // text.
    EXPECT_EQ(onDisk.GetInt(settingCopies[0]), 5);
    EXPECT_FALSE(onDisk.HoldsString(statsCopies[0]));
    EXPECT_EQ(PrefMainData::From(run->settings), PrefMainData{});
}

TEST_F(PlayerPrefAPITest, EachCorruptionKeepsItsOwnCopyUpToAFew) {
    for (int i = 0; i < 5; ++i) {
        {
            auto store = StoredOnDisk();
            store.SetString("Setting", "broken " + std::to_string(i));
            store.Save();
        }
        Run()->StartUp();
    }
    auto onDisk = StoredOnDisk();
    const auto copies = PlayerPrefAPI::CorruptCopies(onDisk, "Setting");
    ASSERT_EQ(copies.size(), Platform::CORRUPT_COPIES_KEPT);
    // Five texts were set aside in turn and the oldest made room: 0 and 1 are gone, 2 is the
    // oldest left and 4 the newest.
    EXPECT_EQ(onDisk.GetString(copies.front()), "broken 2");
    EXPECT_EQ(onDisk.GetString(copies.back()), "broken 4");
}

TEST_F(PlayerPrefAPITest, GettingWithoutADocumentAppliesTheDefaultsAndWritesNothing) {
    auto run = Run();
    run->settings.isHandSet = false;
    run->settings.scoreComulativeVegasOne = 99;
    run->settings.playerName = "kept";
    // A missing key is no failure. The stored fields go to their defaults, playerName stays
    // because the document does not hold it, and reading must not create the key or the file.
    run->prefs.Get();
    EXPECT_EQ(PrefMainData::From(run->settings), PrefMainData{});
    EXPECT_EQ(run->settings.playerName, "kept");
    EXPECT_FALSE(run->store.HasKey("Setting"));
    EXPECT_FALSE(std::filesystem::exists(root / "settings.json"));
}

TEST_F(PlayerPrefAPITest, AFailedSaveIsReportedAndLogged) {
    // A plain file stands where the parent folder should be, so settings.json cannot be created
    // beneath it, whatever the permissions. The temporary stream closes at the end of this
    // statement and leaves the file behind.
    std::ofstream(root / "blocker") << "a file where the folder should be";
    Platform::KeyValueStore store(root / "blocker" / "settings.json");
    GameSettings settings;
    StatsSettings stats;
    PlayerPrefAPI prefs(store, settings, stats);
    Platform::LogCapture log;
    EXPECT_FALSE(prefs.Set());
    EXPECT_TRUE(log.Contains("not saved"));
    // The documents stay in the store, so a later save point can still write them.
    EXPECT_EQ(store.GetString("Setting"), DEFAULT_TEXT);
}

TEST_F(PlayerPrefAPITest, ParseSettingYieldsNoDocumentForDamagedText) {
    // Cut-off text gives an empty result and not a default document, so a caller can tell damage
    // from untouched settings.
    EXPECT_FALSE(PlayerPrefAPI::ParseSetting("{\"settings\":"));
    auto parsed = PlayerPrefAPI::ParseSetting(DEFAULT_TEXT);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, PrefMainData{});
}

} // namespace
