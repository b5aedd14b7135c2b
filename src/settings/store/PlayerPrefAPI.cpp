#include "settings/store/PlayerPrefAPI.h"

#include "platform/ContractError.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "settings/store/SettingDocument.h"
#include "settings/store/StatsDocument.h"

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
    std::string why;
    auto document = SettingDocument::Parse(store.GetString(SETTING_KEY), &why);
    if (!document) {
        KeepAside(SETTING_KEY, why);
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
    std::string why;
    // Settings come first: an old document's games are filed under the suit count the player has chosen.
    auto document =
        StatsDocument::Parse(store.GetString(STATS_KEY), &why, SuitCountOf(settings.cardPlayInGame));
    if (!document) {
        KeepAside(STATS_KEY, why);
        stats = StatsSettings{};
        return;
    }
    stats = *document;
}

void PlayerPrefAPI::KeepAside(const std::string& key, const std::string& why) {
    std::string aside = key + CORRUPT_SUFFIX;
    Platform::LogWarning("Stored \"" + key + "\" cannot be read (" + why +
                         "); defaults apply, the text is kept as \"" + aside + "\"");
    store.SetString(aside, store.GetString(key));
    store.DeleteKey(key);
    try {
        store.Save();
    } catch (const Platform::IoError& error) {
        Platform::LogError(std::string("Settings not saved: ") + error.what());
    }
}
