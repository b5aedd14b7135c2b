#include "settings/store/GameProgress.h"

#include "scoring/Nickname.h"
#include "platform/ContractError.h"
#include "platform/DataFolder.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "settings/store/PlayerPrefAPI.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace {

std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops early and is refused, as is a number too large
    // for int. A minus sign is accepted, so callers check the range.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "year:month:day", each a whole number. A day past the month's end (stored by older versions, which kept
// today's day number a month back: "2026:2:31") is fitted to the month's last day.
std::optional<Platform::LocalDate> ParseStartDate(std::string_view text) {
    auto first = text.find(':');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    auto second = text.find(':', first + 1);
    if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    auto year = ParseDecimal(text.substr(0, first));
    auto month = ParseDecimal(text.substr(first + 1, second - first - 1));
    auto day = ParseDecimal(text.substr(second + 1));
    // Years as a date of the program can have them (the first run's month back from 1..9999); beyond,
    // the calendar's month arithmetic would overflow.
    if (!year || !month || !day || *year < 0 || *year > 9999 || *month < 1 || *month > 12 || *day < 1) {
        return std::nullopt;
    }
    return Platform::LocalDate{*year, *month,
                               std::min(*day, Platform::LocalDate::DaysInMonth(*year, *month))};
}

} // namespace

GameProgress::GameProgress(PlayerPrefAPI& prefs, Platform::DataFolder& dataFolder,
                           std::string deviceIdentifier, Platform::LocalDate today)
    : prefs(prefs), dataFolder(dataFolder), deviceIdentifier(std::move(deviceIdentifier)), today(today) {}

void GameProgress::InitPlayerPref() {
    prefs.Get();
    // None of the fields set below belong to the stored document, so loading leaves them as they
    // were and they are reset by hand.
    GameSettings& settings = prefs.Settings();
    settings.deviceUniqueIdentifier = deviceIdentifier;
    settings.isCalendarGame = false;
    settings.isGameWon = false;
    settings.calendarGameDay = 0;
    settings.calendarGameMonth = 0;
    settings.calendarGameYear = 0;
    settings.calendarTryEarnPoints = 0;
    settings.isGameStarted = false;
    settings.isMenu = false;
    settings.isCriticalChanges = false;
}

void GameProgress::InitNamePref() {
    if (!prefs.Store().HasKey(NAME_KEY)) {
        CreateName();
    }
    InitName();
}

void GameProgress::InitCalendarPref() {
    if (!prefs.Store().HasKey(START_DATE_KEY)) {
        CreateStartCallendarDate();
    }
    InitStartCallendarDate();
}

void GameProgress::CreateName() {
    // Derived from the identifier's digest, so the name never shows the identifier and passes the rule.
    prefs.Store().SetString(NAME_KEY, Nickname::Default(prefs.Settings().deviceUniqueIdentifier));
    Save();
}

void GameProgress::InitName() {
    std::string name = prefs.Store().GetString(NAME_KEY);
    // The score server refuses a name the editor would not take: such a stored one is not uploaded.
    if (!Nickname::IsValid(name)) {
        Platform::LogWarning("The stored nickname breaks the nickname rule; the default one is used instead");
        name = Nickname::Default(prefs.Settings().deviceUniqueIdentifier);
        prefs.Store().SetString(NAME_KEY, name);
        Save();
    }
    prefs.Settings().playerName = name;
}

void GameProgress::CreateStartCallendarDate() {
    // A month back, on the same day or the month's last one (31 March starts on 28 or 29 February).
    int year = today.month == 1 ? today.year - 1 : today.year;
    // 15 January 2026 gives year 2025 and month 12, stored as "2025:12:15" without zero padding.
    int month = today.month == 1 ? 12 : today.month - 1;
    int day = std::min(today.day, Platform::LocalDate::DaysInMonth(year, month));
    prefs.Store().SetString(START_DATE_KEY,
                            std::to_string(year) + ":" + std::to_string(month) + ":" + std::to_string(day));
    Save();
}

void GameProgress::InitStartCallendarDate() {
    Platform::KeyValueStore& store = prefs.Store();
    std::string stored = store.GetString(START_DATE_KEY);
    auto date = ParseStartDate(stored);
    if (!date) {
        // The copy must be taken before the new date is written, because both use the same key.
        PlayerPrefAPI::KeepAside(store, START_DATE_KEY, "not a date; made anew");
        CreateStartCallendarDate();
        // The new text is built from today's date in the parser's own form, so the result is used
        // without another check.
        date = ParseStartDate(store.GetString(START_DATE_KEY));
    }
    GameSettings& settings = prefs.Settings();
    settings.startYear = date->year;
    settings.startMonth = date->month;
    settings.startDay = date->day;
}

void GameProgress::Clear() {
    // The order matters. With the name key wiped, InitNamePref makes a new default name, using the
    // identifier still in the record from start-up, and its save also flushes the emptied store.
    // InitPlayerPref then finds no stored documents and loads defaults. The start date key stays
    // absent until InitCalendarPref runs again.
    ClearPlayerPrefs();
    InitNamePref();
    ClearPersistanceData();
    InitPlayerPref();
    ClearPlayerPref();
}

void GameProgress::ClearPlayerPrefs() {
    prefs.Store().DeleteAll();
}

void GameProgress::ClearPersistanceData() {
    try {
        dataFolder.RemoveAll();
    } catch (const Platform::IoError& error) {
        // The rest of the reset still runs; the files left behind are named in the log.
        Platform::LogError(std::string("Data folder not cleared: ") + error.what());
    }
}

void GameProgress::ClearPlayerPref() {
    GameSettings& settings = prefs.Settings();
    settings.isSoundSet = true;
    settings.isStandardSet = true;
    settings.isComulativeVegasSet = false;
    settings.isOneCardSet = true;
    settings.isAutoTapMoveSet = true;
    settings.isAutoHintSet = true;
    settings.isHandSet = true;
    settings.isScoreSet = true;
    settings.isMoveTimeSet = true;
    settings.isEffectSet = true;
    settings.isCongratsScreenSet = true;
    settings.visualPlayBackgroundSet = 0;
    settings.visualCardBacksSet = 0;
    settings.scoreComulativeVegasOne = 0;
    settings.scoreComulativeVegasThree = 0;
    settings.danceCurrentCounter = 0;
    settings.isWarnLostSet = false;
    settings.startDay = 1;
    settings.startMonth = 1;
    settings.startYear = 2017;
}

// A failed write is logged and goes no further, so start-up and reset carry on.
void GameProgress::Save() {
    try {
        prefs.Store().Save();
    } catch (const Platform::IoError& error) {
        Platform::LogError(std::string("Settings not saved: ") + error.what());
    }
}
