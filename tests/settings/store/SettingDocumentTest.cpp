/*
 * Checks the settings and statistics documents directly on strings, with no store or file between.
 * Serialize turns a record into compact text, and Parse turns text into an optional record that is
 * empty when the text is no document at all. Damage inside a readable document is milder: the
 * member or array at fault takes its default, the rest loads, and the why string names it. Older
 * six-entry statistics are merged by suit count into the nine entries of the current form.
 */
#include "settings/store/SettingDocument.h"

#include "settings/records/StoredRange.h"
#include "settings/store/DefaultSettingsText.h"
#include "settings/store/StatsDocument.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

// Ties the writer to DEFAULT_TEXT, so a new member or a changed default has to be made in both
// places.
TEST(SettingDocument, WritesTheMembersInTheirOrderWithoutWhiteSpace) {
    EXPECT_EQ(SettingDocument::Serialize(PrefMainData{}), DEFAULT_TEXT);
}

// Numbers that could be mixed up differ, 3 from 5 and -208 from 1040, so a member written from a
// neighbour's field shows in the text.
TEST(SettingDocument, WritesEveryMembersOwnValue) {
    PrefMainData data;
    auto& s = data.settings;
    s.isSoundSet = false;
    s.isComulativeVegasSet = true;
    s.isHandSet = false;
    s.visualPlayBackgroundSet = 3;
    s.visualCardBacksSet = 5;
    s.scoreComulativeVegasOne = -208;
    s.scoreComulativeVegasThree = 1040;
    s.danceCurrentCounter = 30;
    s.cardPlayInGame = CardPlayInGameType::Four;
    s.isWarnLostSet = true;
    s.isLargeFacesSet = true;
    EXPECT_EQ(SettingDocument::Serialize(data),
              R"({"settings":{"isSoundSet":false,"isStandardSet":true,"isComulativeVegasSet":true,)"
              R"("isOneCardSet":false,"isAutoTapMoveSet":true,"isAutoHintSet":true,"isHandSet":false,)"
              R"("isScoreSet":true,"isMoveTimeSet":true,"isEffectSet":true,"isCongratsScreenSet":true,)"
              R"("visualPlayBackgroundSet":3,"visualCardBacksSet":5,"scoreComulativeVegasOne":-208,)"
              R"("scoreComulativeVegasThree":1040,"danceCurrentCounter":30,"cardPlayInGame":2,)"
              R"("isFourColourSet":false,"isLargeFacesSet":true,"isWarnLostSet":true}})");
    // Parse returns an optional, and an empty one is unequal to a record, so this also fails if
    // the written text is refused.
    EXPECT_EQ(SettingDocument::Parse(SettingDocument::Serialize(data)), data);
}

TEST(SettingDocument, MissingMembersKeepTheirDefaults) {
    // Written before the suit count was stored, and by hand without most flags.
    auto parsed = SettingDocument::Parse(
        R"({"settings":{"isSoundSet":false,"isOneCardSet":true,"scoreComulativeVegasThree":-52}})");
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->settings.isWarnLostSet) << "written before the lost warning existed: off";
    PrefMainData expected;
    expected.settings.isSoundSet = false;
    expected.settings.isOneCardSet = true;
    expected.settings.scoreComulativeVegasThree = -52;
    EXPECT_EQ(*parsed, expected);

    EXPECT_EQ(SettingDocument::Parse("{}"), PrefMainData{});
    EXPECT_EQ(SettingDocument::Parse(R"({"settings":{}})"), PrefMainData{});
}

// Unknown names are skipped at both levels, beside settings and inside it, so a document with
// additional members still loads the familiar ones.
TEST(SettingDocument, IgnoresMembersItDoesNotKnow) {
    auto parsed = SettingDocument::Parse(R"({"version":4,"settings":{"isEffectSet":false,"colour":"red"}})");
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->settings.isEffectSet);
}

// Besides empty and cut-off text, three well-formed values of the wrong shape are refused. The
// last shows that settings itself must be an object; leaving it out is fine, but an array in its
// place spoils the whole document.
TEST(SettingDocument, RejectsTextThatIsNoDocument) {
    for (const char* text :
         {"", "{\"settings\":{\"isSoundSet\":tru", "[1,2]", "\"settings\"", R"({"settings":[]})"}) {
        std::string why;
        EXPECT_FALSE(SettingDocument::Parse(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(SettingDocument, AMemberThatCannotBeReadKeepsItsDefaultAndIsNamed) {
    // Kinds are not converted: 1 is no flag, "true" and "2" in quotes are text, and 1.5 is no
    // whole number. 2147483648 and -2147483649 lie one past the ends of a 32-bit int, and 3 and -1
    // one past the suit choices, which run from 0 to 2.
    const char* damaged[] = {
        R"("isSoundSet":1)",
        R"("isHandSet":"true")",
        R"("danceCurrentCounter":1.5)",
        R"("visualCardBacksSet":"2")",
        R"("scoreComulativeVegasOne":2147483648)",
        R"("scoreComulativeVegasOne":-2147483649)",
        R"("cardPlayInGame":3)",
        R"("cardPlayInGame":-1)",
        R"("isWarnLostSet":"yes")",
        R"("isFourColourSet":"yes")",
    };
    for (const char* member : damaged) {
        std::string why;
        // Beside a member that reads well, which must still load.
        auto parsed =
            SettingDocument::Parse(std::string(R"({"settings":{"isEffectSet":false,)") + member + "}}", &why);
        ASSERT_TRUE(parsed) << member;
        PrefMainData expected;
        expected.settings.isEffectSet = false;
        EXPECT_EQ(*parsed, expected) << member;
        // Takes the name from between the first two quotes. In "isHandSet":"true" the second quote
        // is at index 10, so substr(1, 9) gives isHandSet.
        const std::string name = std::string(member).substr(1, std::string(member).find('"', 1) - 1);
        EXPECT_NE(why.find(name), std::string::npos) << member << ": " << why;
    }
}

TEST(SettingDocument, ADocumentWrittenBeforeTheDeckLooksReadsThemOffAndKeepsTheRest) {
    auto parsed = SettingDocument::Parse(R"({"settings":{"isSoundSet":false,"cardPlayInGame":2}})");
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->settings.isFourColourSet);
    EXPECT_FALSE(parsed->settings.isLargeFacesSet);
    EXPECT_FALSE(parsed->settings.isSoundSet);
    // The absent flags above would read false even if the parser did not know them, so one is
    // turned on here to show that it is really read.
    auto on = SettingDocument::Parse(R"({"settings":{"isFourColourSet":true}})");
    ASSERT_TRUE(on);
    EXPECT_TRUE(on->settings.isFourColourSet);
}

// Every stored number at the bounds the game keeps it in, and one past them: read, or named and defaulted.
TEST(SettingDocument, StoredNumbersAreReadUpToTheirBoundsAndNamedOnePastThem) {
    // The field is a pointer to member, so one loop can check whichever field the case names. The
    // bounds are long long so that one past them can be formed without overflow.
    struct Case {
        const char* member;
        int RecordPref::*field;
        long long low;
        long long high;
    };
    const Case cases[] = {
        {"scoreComulativeVegasOne", &RecordPref::scoreComulativeVegasOne, -StoredRange::SCORE_LIMIT,
         StoredRange::SCORE_LIMIT},
        {"scoreComulativeVegasThree", &RecordPref::scoreComulativeVegasThree, -StoredRange::SCORE_LIMIT,
         StoredRange::SCORE_LIMIT},
        {"danceCurrentCounter", &RecordPref::danceCurrentCounter, 0, GameSettings::AUTHORED_DANCE_TOTAL - 1},
        {"visualCardBacksSet", &RecordPref::visualCardBacksSet, 0, GameSettings::CARD_BACK_CHOICES - 1},
        {"visualPlayBackgroundSet", &RecordPref::visualPlayBackgroundSet, 0, GameSettings::BACKGROUND_CHOICES - 1},
    };
    for (const Case& c : cases) {
        for (long long value : {c.low, c.high, c.low - 1, c.high + 1, 2147483000LL}) {
            const bool inRange = value >= c.low && value <= c.high;
            std::string why;
            auto parsed = SettingDocument::Parse(
                std::string(R"({"settings":{")") + c.member + "\":" + std::to_string(value) + "}}", &why);
            ASSERT_TRUE(parsed) << c.member << " " << value;
            EXPECT_EQ(parsed->settings.*c.field, inRange ? value : 0) << c.member << " " << value;
            // Where the low bound is 0 it equals the default, so the value alone cannot tell a
            // read from a fallback; an empty why can.
            EXPECT_EQ(why.empty(), inRange) << c.member << " " << value << ": " << why;
            if (!inRange) {
                EXPECT_NE(why.find(std::string(c.member) + " is out of range"), std::string::npos) << why;
            }
        }
    }
}

TEST(PrefMainData, CopiesExactlyTheStoredFields) {
    GameSettings source;
    source.isOneCardSet = true;
    source.isScoreSet = false;
    source.danceCurrentCounter = 12;
    source.cardPlayInGame = CardPlayInGameType::Two;
    source.isWarnLostSet = true;
    source.isFourColourSet = true;
    source.winingMode = true;
    source.playerName = "Ada";

    GameSettings target;
    // The path between the game's settings and the document, in both directions. A field forgotten
    // in either would leave target at its default, which is why the stored fields set in source
    // differ from theirs.
    PrefMainData::From(source).CopyTo(target);
    EXPECT_TRUE(target.isOneCardSet);
    EXPECT_FALSE(target.isScoreSet);
    EXPECT_EQ(target.danceCurrentCounter, 12);
    EXPECT_EQ(target.cardPlayInGame, CardPlayInGameType::Two);
    EXPECT_TRUE(target.isWarnLostSet);
    EXPECT_TRUE(target.isFourColourSet);
    // Run state and unstored choices stay as they were.
    EXPECT_FALSE(target.winingMode);
    EXPECT_EQ(target.playerName, "");
}

// The defaults live in two types. If they drifted apart, a fresh game and one reading a document
// with missing members would start with different settings.
TEST(PrefMainData, DocumentDefaultsMatchTheRecordDefaults) {
    EXPECT_EQ(PrefMainData::From(GameSettings{}), PrefMainData{});
}

TEST(StatsDocument, RoundTripsEveryArray) {
    StatsSettings stats;
    for (int t = 0; t < StatsSettings::COUNT_GAME_TYPE; ++t) {
        // Separate formulas make a swapped array or a shifted index show, while the values stay in
        // the ranges Parse accepts; win rates, for example, run from 50 down to 42.
        stats.topScore[t] = 1000 + t;
        stats.gamesPlayed[t] = 20 + t;
        stats.gamesWon[t] = 10 + t;
        stats.winRate[t] = 50 - t;
        stats.shortestTime[t] = 300 + t;
        stats.currentWinningStreak[t] = t;
        stats.currentLosingStreak[t] = 9 - t;
        stats.maxWinningStreak[t] = 2 * t;
    }
    stats.topScore[3] = -52;
    auto text = StatsDocument::Serialize(stats);
    EXPECT_EQ(text.find(' '), std::string::npos);
    // With start position 0, rfind can match at the beginning or nowhere, so this is a prefix
    // test.
    EXPECT_EQ(
        text.rfind(R"({"topScore":[1000,1001,1002,-52,1004,1005,1006,1007,1008],"gamesPlayed":[20,)", 0), 0u);
    EXPECT_EQ(StatsDocument::Parse(text), stats);
}

TEST(StatsDocument, MissingArraysReadAsZeros) {
    auto parsed = StatsDocument::Parse(R"({"gamesPlayed":[1,2,3,4,5,6,7,8,9]})");
    ASSERT_TRUE(parsed);
    StatsSettings expected;
    expected.gamesPlayed = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(*parsed, expected);
}

// A document of the six "Draw 1"/"Draw 3" entries per statistic, as earlier versions stored it.
TEST(StatsDocument, AnOlderSixEntryDocumentMergesEachModesTwoEntriesUnderTheChosenSuitCount) {
    // Old entries come in pairs, "Draw 1" before "Draw 3": standard at 0 and 1, Vegas at 2 and 3,
    // cumulative Vegas at 4 and 5.
    const char* old = R"({"topScore":[0,1727,0,-12,300,250],)"
                      R"("gamesPlayed":[2,10,0,4,0,6],)"
                      R"("gamesWon":[1,3,0,0,0,2],)"
                      R"("winRate":[0,0,0,0,0,0],)"
                      R"("shortestTime":[400,250,0,0,0,900],)"
                      R"("currentWinningStreak":[1,0,0,0,0,2],)"
                      R"("currentLosingStreak":[0,2,0,4,0,0],)"
                      R"("maxWinningStreak":[1,2,0,0,0,2]})";
    // The 2 is the suit count to file under. The first mode goes to entry 3 * (2 - 1) = 3 and the
    // other two follow it.
    auto parsed = StatsDocument::Parse(old, nullptr, 2);
    ASSERT_TRUE(parsed);
    // Two suits: entries 3 (standard), 4 (Vegas), 5 (cumulative Vegas); the others stay empty.
    StatsSettings expected;
    // The larger score of a pair is kept: 1727 over 0, 0 over -12, 300 over 250.
    expected.topScore = {0, 0, 0, 1727, 0, 300, 0, 0, 0};
    // Counts are added, so standard has 2 + 10 = 12 games and, below, 1 + 3 = 4 wins.
    expected.gamesPlayed = {0, 0, 0, 12, 4, 6, 0, 0, 0};
    expected.gamesWon = {0, 0, 0, 4, 0, 2, 0, 0, 0};
    // Worked out from the merged counts, as the old text holds zeros here: 4 of 12 and 2 of 6 both
    // come to 33.
    expected.winRate = {0, 0, 0, 33, 0, 33, 0, 0, 0};
    // The shorter time is kept, 250 over 400, but 0 stands for no time yet, so cumulative Vegas
    // keeps 900.
    expected.shortestTime = {0, 0, 0, 250, 0, 900, 0, 0, 0};
    // A current streak is the one of the entry that saw games ("Draw 3" here).
    expected.currentWinningStreak = {0, 0, 0, 0, 0, 2, 0, 0, 0};
    // Both standard entries saw games, and the second supplies both streaks: 0 wins and 2 losses.
    // Taking the larger of each would show a winning and a losing streak at once.
    expected.currentLosingStreak = {0, 0, 0, 2, 4, 0, 0, 0, 0};
    // The longest streak is the larger of the pair; adding 1 and 2 would claim a run that neither
    // entry had.
    expected.maxWinningStreak = {0, 0, 0, 2, 0, 2, 0, 0, 0};
    EXPECT_EQ(*parsed, expected);
    // Stored again, it is the current form and reads back the same.
    EXPECT_EQ(StatsDocument::Parse(StatsDocument::Serialize(*parsed)), expected);
}

TEST(StatsDocument, RejectsTextThatIsNoDocumentAndNamesDamagedArrays) {
    for (const char* text : {"nonsense", "[]"}) {
        std::string why;
        EXPECT_FALSE(StatsDocument::Parse(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    // The nine entries of gamesPlayed come first and fix the form, so another length is damage.
    // 4294967296 is 2 to the power of 32, which a plain cut to 32 bits would turn into a
    // believable 0.
    const char* damaged[] = {
        R"("gamesWon":[1,2,3,4,5])",
        R"("gamesWon":[1,2,3,4,5,6,7])",
        R"("gamesWon":[1,2,3,4,5,6,7,8,9,10])",
        // One form per document: after an array of nine, one of six is damage.
        R"("gamesWon":[1,2,3,4,5,6])",
        R"("gamesWon":7)",
        R"("gamesWon":[1,2,3,4,5,6,7,8,"9"])",
        R"("gamesWon":[1,2,3,4,5,6,7,8,9.5])",
        R"("gamesWon":[1,2,3,4,5,6,7,8,4294967296])",
    };
    for (const char* member : damaged) {
        std::string why;
        auto parsed =
            StatsDocument::Parse(std::string(R"({"gamesPlayed":[9,9,9,9,9,9,9,9,9],)") + member + "}", &why);
        ASSERT_TRUE(parsed) << member;
        StatsSettings expected;
        expected.gamesPlayed = {9, 9, 9, 9, 9, 9, 9, 9, 9};
        // One bad entry costs the whole array: gamesWon stays at zeros even where eight of its
        // nine values are good.
        EXPECT_EQ(*parsed, expected) << member;
        EXPECT_NE(why.find("gamesWon"), std::string::npos) << member;
    }
}

TEST(StatsDocument, StoredNumbersAreReadUpToTheirBoundsAndNamedOnePastThem) {
    struct Case {
        const char* array;
        long long low;
        long long high;
    };
    const Case cases[] = {
        {"topScore", -StoredRange::SCORE_LIMIT, StoredRange::SCORE_LIMIT},
        {"gamesPlayed", 0, INT_MAX},
        {"gamesWon", 0, INT_MAX},
        {"winRate", 0, 100},
        {"shortestTime", 0, INT_MAX},
        {"currentWinningStreak", 0, INT_MAX},
        {"currentLosingStreak", 0, INT_MAX},
        {"maxWinningStreak", 0, INT_MAX},
    };
    for (const Case& c : cases) {
        for (long long value : {c.low, c.high, c.low - 1, c.high + 1}) {
            const bool inRange = value >= c.low && value <= c.high;
            std::string why;
            // The value sits at entry 4 among ones, giving the nine entries of the current form,
            // so neither the length nor a neighbour can be the reason for a refusal.
            auto parsed = StatsDocument::Parse(std::string("{\"") + c.array + "\":[1,1,1,1," +
                                                   std::to_string(value) + ",1,1,1,1]}",
                                               &why);
            ASSERT_TRUE(parsed);
            EXPECT_EQ(why.empty(), inRange) << c.array << " " << value << ": " << why;
            EXPECT_EQ(why.find(c.array) != std::string::npos, !inRange) << c.array << " " << value;
        }
    }
    // A listed game's score and time, the same way.
    for (long long score : {-(long long)StoredRange::SCORE_LIMIT - 1, (long long)StoredRange::SCORE_LIMIT + 1,
                            -(long long)StoredRange::SCORE_LIMIT, (long long)StoredRange::SCORE_LIMIT}) {
        // Four scores crossed with two times make eight games, of which two are in range: a score
        // at either limit with time 0.
        for (long long time : {0LL, -1LL}) {
            std::string why;
            auto parsed = StatsDocument::Parse(R"({"lastGames":[{"deal":"Deal #7","won":true,"score":)" +
                                                   std::to_string(score) + R"(,"time":)" +
                                                   std::to_string(time) + "}]}",
                                               &why);
            ASSERT_TRUE(parsed);
            const bool inRange = StoredRange::IsScore(score) && time >= 0;
            // A game with one number out of range is dropped as a whole, while the document still
            // parses and why names the list.
            EXPECT_EQ(parsed->lastGames.size(), inRange ? 1u : 0u) << score << " " << time;
            EXPECT_EQ(why.find("lastGames") != std::string::npos, !inRange) << score << " " << time << ": " << why;
        }
    }
}

} // namespace
