/*
 * Checks how a RecordSlot makes a record reachable through the type's static Instance() for as
 * long as the slot lives, and what a new GameSettings contains. The tests share that static state,
 * so each slot must be gone when its test ends.
 */
#include "settings/records/RecordSlot.h"

#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"

#include <gtest/gtest.h>

namespace {

// Relies on no slot being alive for either type. The message is compared word for word, spelling
// included.
TEST(RecordSlot, AccessWithoutARecordRaisesAssetCantFound) {
    try {
        GameSettings::Instance();
        FAIL() << "expected an error";
    } catch (const MissingRecordError& error) {
        EXPECT_STREQ(error.what(), "Asset can't found");
    }
    EXPECT_THROW(StatsSettings::Instance(), MissingRecordError);
}

TEST(RecordSlot, ReachesTheOwnedRecordWhileTheSlotLivesAndNests) {
    GameSettings outer;
    {
        RecordSlot<GameSettings> outerSlot(outer);
        EXPECT_EQ(&GameSettings::Instance(), &outer);
        {
            GameSettings inner;
            RecordSlot<GameSettings> innerSlot(inner);
            // A new slot hides the outer one, and its destructor brings the outer record back, so
            // slots must end in the reverse order of their making.
            EXPECT_EQ(&GameSettings::Instance(), &inner);
        }
        EXPECT_EQ(&GameSettings::Instance(), &outer);
    }
    EXPECT_FALSE(RecordSlot<GameSettings>::IsSet());
}

TEST(GameSettingsAuthored, ShipsItsOwnValues) {
    GameSettings settings;
    EXPECT_EQ(settings.danceTotalCounter, 31);
    EXPECT_EQ(settings.cardPlayInGame, CardPlayInGameType::One);
    // Thresholds rise from Bronze to Gold and a month's 62 points can reach Gold.
    EXPECT_LT(settings.calendarRankLevelUp[0], settings.calendarRankLevelUp[1]);
    EXPECT_LT(settings.calendarRankLevelUp[1], settings.calendarRankLevelUp[2]);
    EXPECT_LE(settings.calendarRankLevelUp[2], 62);
    EXPECT_GT(settings.overflowRecordLimit, 0);
    EXPECT_FALSE(settings.url.empty());
    EXPECT_NE(settings.textAssetOneCard, settings.textAssetThreeCards);
}

} // namespace
