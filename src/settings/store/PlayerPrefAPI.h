#pragma once

#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"
#include "settings/store/PrefMainData.h"

#include <optional>
#include <string>

namespace Platform {
class KeyValueStore;
}

// Reads and writes the player's stored choices ("Setting") and statistics ("Stats") between the records
// and the stored key-value settings. It keeps no state of its own.
class PlayerPrefAPI {
public:
    static constexpr const char* SETTING_KEY = "Setting";
    static constexpr const char* STATS_KEY = "Stats";
    // A document that cannot be read is kept under its key with this suffix.
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    PlayerPrefAPI(Platform::KeyValueStore& store, GameSettings& settings, StatsSettings& stats);

    // Stores both documents and flushes them to disk. A failed write is logged and reported as false;
    // the records keep their values, so the next save point tries again.
    bool Set();
    // Loads both documents into the records. A missing one gives the defaults; one that cannot be read
    // gives the defaults too, is logged and kept aside, so a later save cannot destroy it.
    void Get();

    // No document when the text cannot be read.
    static std::optional<PrefMainData> ParseSetting(const std::string& rawGetData);
    // The first-run values of the stored fields; nothing else changes and nothing is written.
    void ApplyDefaultGameSettings();

    Platform::KeyValueStore& Store() { return store; }
    GameSettings& Settings() { return settings; }
    StatsSettings& Stats() { return stats; }

private:
    void GetSettings();
    void GetStats();
    void KeepAside(const std::string& key, const std::string& why);

    Platform::KeyValueStore& store;
    GameSettings& settings;
    StatsSettings& stats;
};
