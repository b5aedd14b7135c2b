/*
 * Keeps the daily challenge's rankings, deals and bookings through a shared CalendarContext. A
 * month's ranking comes from memory when it is held there, otherwise from its file, and a save
 * that fails leaves it held so that later reads still see it. BookWin ties this together: it
 * checks the date and points, loads the month, books, saves, then rebuilds the tournament to see
 * whether the medal changed. The methods are const yet still change the context and settings,
 * which are held by reference.
 */
#include "challenge/screen/CalendarIOManager.h"

#include "challenge/rules/ChallengeFiles.h"
#include "challenge/rules/DailyDeal.h"
#include "control/game/WinningDeals.h"
#include "engine/text/SolutionAsset.h"
#include "platform/AtomicFile.h"
#include "platform/ContractError.h"
#include "platform/DataFolder.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "settings/records/GameSettings.h"

#include <charconv>

namespace Calendar {

namespace {

// Every type other than Two and Four, including a value outside the enum, counts as one suit.
int SuitCount(CardPlayInGameType type) {
    switch (type) {
    case CardPlayInGameType::Two: return 2;
    case CardPlayInGameType::Four: return 4;
    default: return 1;
    }
}

// The month of a ranking file's name, as a month ordinal, or nothing for any other name.
std::optional<int> RankingMonth(const std::string& name) {
    for (int month = 1; month <= 12; ++month) {
        std::string prefix = "Ranking " + MONTH_NAMES[static_cast<std::size_t>(month - 1)] + " ";
        // The length test comes first: it guarantees at least one character for the year and makes
        // size() - 4 valid in the comparison after it.
        if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + 4 ||
            name.compare(name.size() - 4, 4, ".txt") != 0) {
            continue;
        }
        // Only a view into `name`, so nothing is copied; for "Ranking March 2024.txt" it covers
        // "2024".
        std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - 4);
        int year = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
        // The whole middle part must be a number, and the name rebuilt from it must equal the
        // original. "2024" and "02024" both parse to 2024, so without the second test two files
        // could stand for one month.
        if (error == std::errc() && end == digits.data() + digits.size() && RankingFileName(month, year) == name) {
            return MonthOrdinal(month, year);
        }
    }
    return std::nullopt;
}

} // namespace

CalendarIOManager::CalendarIOManager(CalendarContext& context, GameSettings& settings)
    : context(context), settings(settings) {
    // These three are used later without a check, so they are required here. The deals, the
    // three-card text and the random source may be null; the methods that use them test for that.
    if (context.folder == nullptr || context.store == nullptr || !context.today) {
        throw Platform::ContractError("Calendar storage is not set up");
    }
}

std::string CalendarIOManager::CreateFileName(int month, int year) const {
    return MonthFileName(month, year);
}

bool CalendarIOManager::HasMonthRanking(int month, int year) const {
    // A held month counts as having a ranking even without a file. Otherwise EnsureMonthRanking
    // would replace points that could not be written with zeros.
    return context.heldRankings.count(MonthOrdinal(month, year)) > 0 ||
           context.folder->Exists(RankingFileName(month, year));
}

MonthRanking CalendarIOManager::LoadMonthRanking(int month, int year) const {
    const int ordinal = MonthOrdinal(month, year);
    // The held copy wins because it is newer than the file, or stands in for a file that could not
    // be read.
    if (auto held = context.heldRankings.find(ordinal); held != context.heldRankings.end()) {
        return held->second;
    }
    const std::string name = RankingFileName(month, year);
    std::string text;
    try {
        text = context.folder->ReadText(name);
    } catch (const Platform::IoError& error) {
        // No file at all is the caller's error and goes on as the exception; callers ask
        // HasMonthRanking first where the month may be missing.
        if (!context.folder->Exists(name)) {
            throw;
        }
        // There but unreadable: what it holds is not lost by writing over it; the month starts empty.
        NoteStorageProblem(error.what());
        context.unreadableRankings.insert(ordinal);
        // From here on the lookup at the top finds this entry, so the file is not tried again
        // while the month is held.
        return context.heldRankings[ordinal] = MonthRanking{};
    }
    RankingRead read = ParseRanking(text, DaysInMonth(year, month));
    if (read.IsDamaged()) {
        std::string lines;
        for (int line : read.damagedLines) {
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        }
        // Must come before the save below, which writes under the same name and would replace the
        // damaged text.
        Platform::SetAsideCorrupt(context.folder->Folder() / name, "damaged line(s) " + lines);
        Platform::LogWarning("\"" + name + "\" starts again from the days that could be read");
        // The result can be ignored: if the write fails, SaveMonthRanking has already put the
        // ranking in memory.
        SaveMonthRanking(month, year, read.ranking);
    }
    return read.ranking;
}

bool CalendarIOManager::SaveMonthRanking(int month, int year, const MonthRanking& monthRanking) const {
    const int ordinal = MonthOrdinal(month, year);
    // The new values are kept, but the file is left alone because its contents were never seen.
    if (context.unreadableRankings.count(ordinal) > 0) {
        context.heldRankings[ordinal] = monthRanking;
        return false;
    }
    try {
        context.folder->WriteText(RankingFileName(month, year), FormatRanking(monthRanking, DaysInMonth(year, month)));
    } catch (const Platform::IoError& error) {
        NoteStorageProblem(error.what());
        context.heldRankings[ordinal] = monthRanking;
        return false;
    }
    // Once the file is up to date the held copy must go, or LoadMonthRanking would keep answering
    // with it and StoreHeldRankings would write it again.
    context.heldRankings.erase(ordinal);
    return true;
}

bool CalendarIOManager::StoreHeldRankings() const {
    // Loops over a copy because SaveMonthRanking erases from heldRankings on success, which would
    // invalidate the iterator of a loop over the map itself.
    const std::map<int, MonthRanking> held = context.heldRankings;
    for (const auto& [ordinal, ranking] : held) {
        if (context.unreadableRankings.count(ordinal) == 0) {
            // Splits the ordinal back into month and year: 24290 gives 24290 % 12 + 1 = 3 and
            // 24290 / 12 = 2024, March 2024.
            SaveMonthRanking(ordinal % 12 + 1, ordinal / 12, ranking);
        }
    }
    // Unreadable months are skipped above and stay held, so one of them is enough to make the
    // answer false.
    return context.heldRankings.empty();
}

void CalendarIOManager::NoteStorageProblem(const std::string& error) const {
    // Only the first problem is logged, while the stored reason below is replaced each time by the
    // latest.
    if (context.storageProblem.empty()) {
        Platform::LogError("The daily challenge's progress is kept in memory only: " + error);
    }
    // What the system said, without the path: the player is told it in a sentence.
    const auto colon = error.rfind(": ");
    // Keeps what follows the last ": ", so "notes.txt: disk full" becomes "disk full"; a message
    // without that separator is kept whole.
    context.storageProblem = colon == std::string::npos ? error : error.substr(colon + 2);
}

int CalendarIOManager::GetDayMedal(int day, int month, int year) const {
    // Asking for the ranking first keeps LoadMonthRanking from throwing for a month without one. A
    // day outside 1 to 31 also gives -1.
    if (!HasMonthRanking(month, year) || day < 1 || day > 31) {
        return -1;
    }
    // Days count from 1 and slots from 0, so day 1 is slot 0.
    return LoadMonthRanking(month, year)[static_cast<std::size_t>(day - 1)];
}

bool CalendarIOManager::HasMonthChallenge(int month, int year) const {
    return context.folder->Exists(CreateFileName(month, year));
}

void CalendarIOManager::CreateMonthChallenge(int month, int year) const {
    // The file is optional: GetDayChallenge takes its deal from the winning-deal lists and does
    // not read it. That is why failures here are logged rather than passed on.
    if (context.threeCardsText == nullptr || context.random == nullptr) {
        Platform::LogWarning("No deal-and-solution text for the month challenge file");
        return;
    }
    try {
        SolitaireEngine::SolutionAsset asset(*context.threeCardsText);
        std::vector<std::pair<std::string, std::string>> days;
        for (int d = 1; d <= DaysInMonth(year, month); ++d) {
            // One random draw for each day, 29 for February 2024, so the result depends on the
            // state of the random source.
            days.push_back(asset.Get(*context.random));
        }
        context.folder->WriteText(CreateFileName(month, year), FormatMonthChallenge(days));
    } catch (const std::exception& e) {
        Platform::LogWarning(std::string("Month challenge file not written: ") + e.what());
    }
}

std::string CalendarIOManager::GetDayChallenge(int day, int month, int year) const {
    const std::string key = DayKey(day, month, year);
    try {
        // Stands in for missing lists and has to live as long as the reference below, which may be
        // bound to it.
        const WinningDeals empty;
        const WinningDeals& deals = context.deals != nullptr ? *context.deals : empty;
        // The index comes from the date on every device; it is stored under the day key as before.
        std::size_t index = DailyDealIndex(year, month, day, deals.For(1).size());
        std::string deal = DailyDealText(deals.For(1), deals.For(2), deals.For(4), SuitCount(settings.cardPlayInGame),
                                         year, month, day);
        // The keys are written only after the deal text was obtained, so a day that fails with
        // DailyDealError is not marked.
        context.store->SetInt(DayFirstKey(day, month, year), 1);
        context.store->SetInt(key, static_cast<int>(index));
        return deal;
    } catch (const DailyDealError& e) {
        Platform::LogError("No deal for the daily challenge " + key + ": " + e.what());
        return {};
    }
}

Date CalendarIOManager::Today() const {
    return context.today();
}

bool CalendarIOManager::IsToday(int compareDay, int compareMonth, int compareYear) const {
    return Today() == Date{compareYear, compareMonth, compareDay};
}

std::vector<CalendarMonthData> CalendarIOManager::InitTournament() const {
    // One listing of the folder instead of a walk month by month from 2017: it ends whatever the clock.
    std::vector<int> withRanking;
    for (const std::string& name : context.folder->List("Ranking *.txt")) {
        if (auto ordinal = RankingMonth(name)) {
            withRanking.push_back(*ordinal);
        }
    }
    // Adds months that exist only in memory. A month with both a file and a held ranking enters
    // the list twice.
    for (const auto& held : context.heldRankings) {
        withRanking.push_back(held.first);
    }
    Date today = Today();
    std::vector<CalendarMonthData> tournament;
    for (int ordinal : TournamentMonths(std::move(withRanking), MonthOrdinal(today.month, today.year))) {
        // Each month is loaded here, which may repair a damaged file or add to heldRankings; the
        // loop over that map is already finished.
        tournament.push_back(CreateTournamentData(ordinal % 12 + 1, ordinal / 12));
    }
    return tournament;
}

CalendarMonthData CalendarIOManager::CreateTournamentData(int month, int year) const {
    return MonthData(month, year, LoadMonthRanking(month, year), settings.calendarRankLevelUp);
}

// The medal and summary methods all pass the same calendarRankLevelUp setting to the rules, so
// every view judges points alike.
int CalendarIOManager::MedalType(int earn, int monthCount) const {
    return MedalOf(settings.calendarRankLevelUp, earn, monthCount);
}

int CalendarIOManager::MedalToNextType(int earn, int monthCount) const {
    return PointsToNextMedal(settings.calendarRankLevelUp, earn, monthCount);
}

CalendarInfoData CalendarIOManager::GetMonthRankingData(int month, int year,
                                                        const std::vector<CalendarMonthData>& tournamentData) const {
    return MonthSummary(month, year, tournamentData, settings.calendarRankLevelUp);
}

CalendarInfoData CalendarIOManager::GetGlobalRankingData(const std::vector<CalendarMonthData>& tournamentData) const {
    return GlobalSummary(tournamentData, settings.calendarRankLevelUp);
}

MonthRanking CalendarIOManager::EnsureMonthRanking(int month, int year) const {
    if (HasMonthRanking(month, year)) {
        return LoadMonthRanking(month, year);
    }
    MonthRanking zeros{};
    // If this write fails the zeros are held, so HasMonthRanking still answers true next time.
    SaveMonthRanking(month, year, zeros);
    return zeros;
}

Booking CalendarIOManager::BookWin() const {
    const int day = settings.calendarGameDay;
    const int month = settings.calendarGameMonth;
    const int year = settings.calendarGameYear;
    const int points = settings.calendarTryEarnPoints;
    // Set before any check, so a refused or failed booking cannot leave the points of an earlier
    // win for the result windows.
    settings.calendarBookedPoints = GameSettings::CALENDAR_NOT_STORED;
    const Date date{year, month, day};
    if (!IsValidDate(date) || date < Date{FIRST_YEAR, 1, 1} || date > Today()) {
        Platform::LogError("A won daily challenge without a date in the tournament up to today: nothing booked");
        return Booking::Refused;
    }
    if (points != POINTS_LATER && points != POINTS_ON_ITS_DAY) {
        Platform::LogError("A won daily challenge worth " + std::to_string(points) + " points: nothing booked");
        return Booking::Refused;
    }
    // The medal before the win has to be worked out before anything is booked, as it is compared
    // with the new one at the end.
    std::vector<CalendarMonthData> before = InitTournament();
    CalendarInfoData was = GetMonthRankingData(month, year, before);
    MonthRanking ranking = EnsureMonthRanking(month, year);
    // The qualified name picks the rule function instead of this method. It works on the local
    // copy, so nothing is stored until the save below.
    if (!Calendar::BookWin(ranking, day, points)) {
        // Stored points stay stored; points held in memory are still not stored.
        const bool stored = context.heldRankings.count(MonthOrdinal(month, year)) == 0;
        // Zero means that nothing new was added to points already in the file. If an earlier write
        // failed, the same day reports NotStored again.
        settings.calendarBookedPoints = stored ? 0 : GameSettings::CALENDAR_NOT_STORED;
        return stored ? Booking::AlreadyWon : Booking::NotStored;
    }
    const bool stored = SaveMonthRanking(month, year, ranking);
    if (stored) {
        settings.calendarBookedPoints = points;
        Platform::LogInfo("Daily challenge " + DayKey(day, month, year) + " won: " + std::to_string(points) +
                          " point(s) booked");
    } else {
        Platform::LogError("Daily challenge " + DayKey(day, month, year) + " won: " + std::to_string(points) +
                           " point(s) kept in memory only, not stored");
    }
    // Reads everything again. Points held in memory are included, so a medal change is noticed
    // even when the write failed.
    CalendarInfoData now = GetMonthRankingData(month, year, InitTournament());
    if (now.medal != was.medal && now.medal > 0) {
        // Replaces a change still waiting from an earlier win; only the latest is kept.
        context.pendingMedal = MedalChange{month, year, was.medal, now.medal, now.needToNext};
    }
    return stored ? Booking::Stored : Booking::NotStored;
}

} // namespace Calendar
