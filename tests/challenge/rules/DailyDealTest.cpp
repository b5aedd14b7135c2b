/*
 * Checks how a date picks its deal. The index calculation is tested alone first, against pinned
 * values and over three years of days, and then through the lookup in three equally long lists.
 * Each list entry carries its list's prefix and its position, so taking the wrong list shows up as
 * clearly as taking the wrong entry.
 */
#include "challenge/rules/DailyDeal.h"

#include <gtest/gtest.h>

#include <set>

using namespace Calendar;

namespace {

std::vector<std::string> List(const std::string& prefix, int size) {
    std::vector<std::string> list;
    for (int i = 0; i < size; ++i) {
        list.push_back(prefix + std::to_string(i));
    }
    return list;
}

TEST(DailyDeal, TheIndexIsAFixedFunctionOfTheDate) {
    // Pinned values: a change here changes every player's deal of these days, and the server's.
    EXPECT_EQ(DailyDealIndex(2026, 12, 25, 1000), 898u);
    EXPECT_EQ(DailyDealIndex(2026, 12, 26, 1000), 347u);
    EXPECT_EQ(DailyDealIndex(2017, 1, 1, 1000), 224u);
    EXPECT_EQ(DailyDealIndex(2026, 12, 25, 7), 4u);
}

TEST(DailyDeal, DaysSpreadOverTheWholeList) {
    // Three years of days over a list of 10: every entry, the last one included, is drawn, and
    // neighbouring days rarely share an entry.
    std::set<std::size_t> seen;
    int sameAsYesterday = 0;
    // 99 cannot be an index into a list of 10, so the first day never counts as a repeat.
    std::size_t yesterday = 99;
    for (int year = 2025; year <= 2027; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Stopping at 28 keeps every date valid in every month and gives 3 * 12 * 28 = 1008
            // days.
            for (int day = 1; day <= 28; ++day) {
                std::size_t index = DailyDealIndex(year, month, day, 10);
                ASSERT_LT(index, 10u);
                seen.insert(index);
                sameAsYesterday += index == yesterday ? 1 : 0;
                yesterday = index;
            }
        }
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_LT(sameAsYesterday, 3 * 12 * 28 / 5);
    EXPECT_THROW(DailyDealIndex(2026, 1, 1, 0), DailyDealError);
}

TEST(DailyDeal, OneIndexServesAllThreeSuitCounts) {
    auto one = List("one", 50);
    auto two = List("two", 50);
    auto four = List("four", 50);
    std::size_t index = DailyDealIndex(2026, 12, 25, 50);
    EXPECT_EQ(DailyDealText(one, two, four, 1, 2026, 12, 25), one[index]);
    EXPECT_EQ(DailyDealText(one, two, four, 2, 2026, 12, 25), two[index]);
    EXPECT_EQ(DailyDealText(one, two, four, 4, 2026, 12, 25), four[index]);
    EXPECT_THROW(DailyDealText(one, two, four, 3, 2026, 12, 25), DailyDealError);
    EXPECT_THROW(DailyDealText(one, {}, four, 2, 2026, 12, 25), DailyDealError);
    // Two suits are asked for, yet the empty one-suit list still throws.
    EXPECT_THROW(DailyDealText({}, two, four, 2, 2026, 12, 25), DailyDealError);
}

} // namespace
