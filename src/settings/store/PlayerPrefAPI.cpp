#include "settings/store/PlayerPrefAPI.h"

#include "platform/AtomicFile.h"
#include "platform/ContractError.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "settings/store/SettingDocument.h"
#include "settings/store/StatsDocument.h"

#include <algorithm>
#include <ctime>

PlayerPrefAPI::PlayerPrefAPI(Platform::KeyValueStore& store, GameSettings& settings, StatsSettings& stats)
    : store(store), settings(settings), stats(stats) {}

bool PlayerPrefAPI::Set() {
    store.SetString(SETTING_KEY, SettingDocument::Serialize(PrefMainData::From(settings)));
    store.SetString(STATS_KEY, StatsDocument::Serialize(stats));
    try {
        store.Save();
        return true;
    } catch (const Platform::IoError& error) {
        Platform::LogError(std::string("Settings not saved: ") + error.what());
        return false;
    }
}

void PlayerPrefAPI::Get() {
    GetSettings();
    GetStats();
}

std::optional<PrefMainData> PlayerPrefAPI::ParseSetting(const std::string& rawGetData) {
    return SettingDocument::Parse(rawGetData);
}

void PlayerPrefAPI::ApplyDefaultGameSettings() {
    PrefMainData{}.CopyTo(settings);
}

void PlayerPrefAPI::GetSettings() {
    if (!store.HasKey(SETTING_KEY)) {
        ApplyDefaultGameSettings();
        return;
    }
    // A value of another kind is kept aside as it is, like a text that cannot be read.
    std::string why = "not text";
    std::optional<PrefMainData> document;
    if (store.HoldsString(SETTING_KEY)) {
        why.clear();
        document = SettingDocument::Parse(store.GetString(SETTING_KEY), &why);
    }
    if (!why.empty()) {
        // Kept once: the key then holds what was read of it, or nothing.
        KeepAside(store, SETTING_KEY, why);
        if (document) {
            store.SetString(SETTING_KEY, SettingDocument::Serialize(*document));
        } else {
            store.DeleteKey(SETTING_KEY);
        }
        Flush();
    }
    if (!document) {
        ApplyDefaultGameSettings();
        return;
    }
    document->CopyTo(settings);
}

void PlayerPrefAPI::GetStats() {
    if (!store.HasKey(STATS_KEY)) {
        stats = StatsSettings{};
        return;
    }
    // A value of another kind is kept aside as it is, like a text that cannot be read.
    std::string why = "not text";
    std::optional<StatsSettings> document;
    if (store.HoldsString(STATS_KEY)) {
        why.clear();
        // Settings come first: an old document's games are filed under the suit count the player has
        // chosen.
        document =
            StatsDocument::Parse(store.GetString(STATS_KEY), &why, SuitCountOf(settings.cardPlayInGame));
    }
    if (!why.empty()) {
        KeepAside(store, STATS_KEY, why);
        if (document) {
            store.SetString(STATS_KEY, StatsDocument::Serialize(*document));
        } else {
            store.DeleteKey(STATS_KEY);
        }
        Flush();
    }
    stats = document ? *document : StatsSettings{};
}

std::vector<std::string> PlayerPrefAPI::CorruptCopies(const Platform::KeyValueStore& store,
                                                      const std::string& key) {
    std::vector<std::string> copies;
    for (const std::string& name : store.Keys()) {
        if (Platform::IsCorruptCopyOf(key, name)) {
            copies.push_back(name);
        }
    }
    std::sort(copies.begin(), copies.end(), [&](const std::string& a, const std::string& b) {
        return Platform::CorruptCopyBefore(key, a, b);
    });
    return copies;
}

std::string PlayerPrefAPI::KeepAside(Platform::KeyValueStore& store, const std::string& key,
                                     const std::string& why) {
    const std::vector<std::string> earlier = CorruptCopies(store, key);
    const std::string aside =
        Platform::CorruptCopyName(key, std::time(nullptr), [&](const std::string& name) {
            // A name freed by pruning is not taken again: the new copy must sort after every kept one.
            return store.HasKey(name) ||
                   (!earlier.empty() && !Platform::CorruptCopyBefore(key, earlier.back(), name));
        });
    Platform::LogWarning("Stored \"" + key + "\" cannot be read whole (" + Platform::Shortened(why) +
                         "); what cannot be read takes its default, the value is kept as \"" + aside + "\"");
    store.CopyValue(key, aside);
    std::vector<std::string> copies = CorruptCopies(store, key);
    for (std::size_t k = 0; k + Platform::CORRUPT_COPIES_KEPT < copies.size(); ++k) {
        store.DeleteKey(copies[k]);
    }
    return aside;
}

void PlayerPrefAPI::Flush() {
    try {
        store.Save();
    } catch (const Platform::IoError& error) {
        Platform::LogError(std::string("Settings not saved: ") + error.what());
    }
}
