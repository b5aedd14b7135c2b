#pragma once

#include "platform/LocalDate.h"

#include <string>

class PlayerPrefAPI;
namespace Platform {
class DataFolder;
}

// Prepares the records at start-up (the stored choices, the player's name, the calendar's first day) and
// performs the full reset. It keeps no state of its own; create one where needed.
class GameProgress {
public:
    static constexpr const char* NAME_KEY = "Name";
    static constexpr const char* START_DATE_KEY = "StartCallendarDate";

    // `deviceIdentifier` is this device's unique identifier (Platform::LoadOrCreateDeviceId); `today` the
    // local date of this run (Platform::LocalClock).
    GameProgress(PlayerPrefAPI& prefs, Platform::DataFolder& dataFolder, std::string deviceIdentifier,
                 Platform::LocalDate today);

    // The start-up trio, always called in this order.
    void InitPlayerPref();
    void InitNamePref();
    void InitCalendarPref();

    // Stores "ID" and the first ten characters of the device identifier as the name.
    void CreateName();
    void InitName();
    // Stores the day one month before today as "year:month:day"; the day number is kept as it is.
    void CreateStartCallendarDate();
    // A stored text that is not three whole numbers is logged, kept aside and made anew.
    void InitStartCallendarDate();

    // Forgets everything: every stored key, every file of the data folder, the records' stored fields.
    void Clear();
    void ClearPlayerPrefs();
    void ClearPersistanceData();
    void ClearPlayerPref();

private:
    void Save();

    PlayerPrefAPI& prefs;
    Platform::DataFolder& dataFolder;
    std::string deviceIdentifier;
    Platform::LocalDate today;
};
