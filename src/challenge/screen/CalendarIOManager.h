#pragma once
// The daily challenge's storage over the data folder and the stored keys: the ranking files, the month
// challenge files, the day keys and the day's deal, the tournament and its summaries, and the booking of
// a won challenge.

#include "challenge/rules/CalendarDate.h"
#include "challenge/rules/Ranking.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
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

    // Month rankings (by MonthOrdinal) whose file could not be written or read: the calendar works from
    // these for the rest of the run, and writes them as soon as it can.
    std::map<int, MonthRanking> heldRankings;
    // Months whose file is there but cannot be read: never written over, so nothing in it is lost.
    std::set<int> unreadableRankings;
    // Why the calendar's progress could not be stored (empty while it could), and whether the player
    // has been told: once a run.
    std::string storageProblem;
    bool storageProblemTold = false;
};

// What booking a won challenge came to.
enum class Booking {
    // The points are in the ranking file.
    Stored,
    // The points are in the calendar's memory only: the file could not be written.
    NotStored,
    // The day already held points; it keeps them.
    AlreadyWon,
    // No day to book: the date or the points are not those of a challenge that could have been played.
    Refused,
};

class CalendarIOManager {
public:
    CalendarIOManager(CalendarContext& context, GameSettings& settings);

    std::array<std::string, 12> monthName = MONTH_NAMES;

    std::string CreateFileName(int month, int year) const;
    bool HasMonthRanking(int month, int year) const;
    // The day values of the month: those held in memory, else the ranking file's. A damaged file is
    // logged, kept aside (".corrupt-" and the time) and written again from the days that could be read; a
    // file that cannot be read gives zeros, held, and stays as it is. Throws IoError when there is neither.
    MonthRanking LoadMonthRanking(int month, int year) const;
    // Writes the ranking file; when it cannot be written the ranking is held in memory instead, the
    // reason kept for the player, and false is the answer.
    bool SaveMonthRanking(int month, int year, const MonthRanking& monthRanking) const;
    // Writes the rankings held in memory that can be written now; true when none is left held.
    bool StoreHeldRankings() const;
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
    // a day that holds points keeps them. The day must lie in the tournament and not after today, the
    // points be those of a challenge. What was stored goes to `settings.calendarBookedPoints` for the
    // result windows; the month's medal change, if any, is kept in the context for the calendar's next
    // opening.
    Booking BookWin() const;

private:
    // The month's ranking, made all zero (and stored) when it has none yet.
    MonthRanking EnsureMonthRanking(int month, int year) const;

    // Keeps the reason a file could not be stored (or read) for the player, and logs it.
    void NoteStorageProblem(const std::string& error) const;

    CalendarContext& context;
    GameSettings& settings;
};

} // namespace Calendar
