#pragma once
// The daily challenge's storage over the data folder and the stored keys: the ranking files, the month
// challenge files, the day keys and the day's deal, the tournament and its summaries, and the booking of
// a won challenge.

#include "challenge/rules/CalendarDate.h"
#include "challenge/rules/Ranking.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class WinningDeals;
struct GameSettings;
namespace Platform {
class DataFolder;
class KeyValueStore;
} // namespace Platform
namespace SolitaireEngine::Utility {
class Random;
}

namespace Calendar {

// A month medal that changed with a booked win, kept for the calendar's next opening.
struct MedalChange {
    int month = 0;
    int year = 0;
    int before = NO_MEDAL_YET;
    int after = NO_MEDAL_YET;
    int needToNext = 0;
};

// What the calendar's storage works over; the game scene holds one for the whole run.
struct CalendarContext {
    Platform::DataFolder* folder = nullptr;
    Platform::KeyValueStore* store = nullptr;
    // Read each time it is needed, so a game left open over midnight sees the new day.
    std::function<Date()> today;
    const WinningDeals* deals = nullptr;
    // The three-card deal-and-solution text the month challenge files draw from.
    const std::string* threeCardsText = nullptr;
    SolitaireEngine::Utility::Random* random = nullptr;
    // A medal change of the last booked win, shown when the calendar next opens.
    std::optional<MedalChange> pendingMedal;
};

class CalendarIOManager {
public:
    CalendarIOManager(CalendarContext& context, const GameSettings& settings);

    std::array<std::string, 12> monthName = MONTH_NAMES;

    std::string CreateFileName(int month, int year) const;
    bool HasMonthRanking(int month, int year) const;
    // The day values of the ranking file. A damaged file is logged, kept aside (".corrupt-" and the time) and
    // written again from the days that could be read. Throws IoError when the file is missing.
    MonthRanking LoadMonthRanking(int month, int year) const;
    void SaveMonthRanking(int month, int year, const MonthRanking& monthRanking) const;
    // The day value, or -1 when the month has no ranking file.
    int GetDayMedal(int day, int month, int year) const;
    bool HasMonthChallenge(int month, int year) const;
    void CreateMonthChallenge(int month, int year) const;
    // The deal text of the day for the suit count being played; empty (logged) when the winning-deal
    // lists cannot give one. Marks the day's keys.
    std::string GetDayChallenge(int day, int month, int year) const;
    bool IsToday(int compareDay, int compareMonth, int compareYear) const;
    Date Today() const;

    std::vector<CalendarMonthData> InitTournament() const;
    CalendarMonthData CreateTournamentData(int month, int year) const;
    int MedalType(int earn, int monthCount) const;
    int MedalToNextType(int earn, int monthCount) const;
    CalendarInfoData GetMonthRankingData(int month, int year,
                                         const std::vector<CalendarMonthData>& tournamentData) const;
    CalendarInfoData GetGlobalRankingData(const std::vector<CalendarMonthData>& tournamentData) const;

    // Books the won challenge of `settings` (its day, month, year and points) and stores it at once;
    // a day that holds points keeps them. The month's medal change, if any, is kept in the context for
    // the calendar's next opening. True when points were booked.
    bool BookWin() const;

private:
    // The month's ranking, made all zero (and stored) when it has none yet.
    MonthRanking EnsureMonthRanking(int month, int year) const;

    CalendarContext& context;
    const GameSettings& settings;
};

} // namespace Calendar
