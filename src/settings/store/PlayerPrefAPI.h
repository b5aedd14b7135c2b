#pragma once

#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"
#include "settings/store/PrefMainData.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {
class KeyValueStore;
}

// Reads and writes the player's stored choices ("Setting") and statistics ("Stats") between the records
// and the stored key-value settings. It keeps no state of its own.
class PlayerPrefAPI {
public:
    static constexpr const char* SETTING_KEY = "Setting";
    static constexpr const char* STATS_KEY = "Stats";

    PlayerPrefAPI(Platform::KeyValueStore& store, GameSettings& settings, StatsSettings& stats);

    // Stores both documents and flushes them to disk. A failed write is logged and reported as false;
    // the records keep their values, so the next save point tries again.
    bool Set();
    // Loads both documents into the records. A missing one gives the defaults. A member that cannot be
    // read (of the wrong kind or out of range) gives its default and the rest load; a document that
    // cannot be read at all gives the defaults. Either way the stored value is logged and kept aside as it
    // was, so a later save cannot destroy it.
    void Get();

    // Keeps a copy of the value under key, whatever its kind, as "KEY.corrupt-YYYYMMDD-HHMMSS" (UTC) and
    // logs why; only the newest few copies of a key stay. Returns the copy's key.
    static std::string KeepAside(Platform::KeyValueStore& store, const std::string& key,
                                 const std::string& why);
    // The keys of the copies kept aside for key, oldest first.
    static std::vector<std::string> CorruptCopies(const Platform::KeyValueStore& store,
                                                  const std::string& key);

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
    void Flush();

    Platform::KeyValueStore& store;
    GameSettings& settings;
    StatsSettings& stats;
};
