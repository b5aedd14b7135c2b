// The "Setting" document as the game's start finds it under its key. An accepted text loads exactly what
// the reader returns, saves and loads again unchanged, and is written back in one fixed form. A refused
// text gives the first-run choices, is kept aside whole under "Setting.corrupt-STAMP" and said why; so
// is one with members that cannot be read, whose other members load.
#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "settings/store/PlayerPrefAPI.h"
#include "settings/store/SettingDocument.h"

namespace {
// Choices away from the first-run ones, so a reader that falls back to defaults shows.
GameSettings Chosen() {
    GameSettings settings;
    settings.isSoundSet = false;
    settings.isComulativeVegasSet = true;
    settings.visualCardBacksSet = 3;
    settings.danceCurrentCounter = 17;
    settings.cardPlayInGame = CardPlayInGameType::Four;
    settings.playerName = "ID3f2a9c4e71";
    settings.startYear = 2026;
    return settings;
}

bool RunStateKept(const GameSettings& settings) {
    return settings.playerName == "ID3f2a9c4e71" && settings.startYear == 2026;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::GetLogger().SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = AsText(data, size);
    std::string why;
    const auto document = SettingDocument::Parse(text, &why);
    Require(PlayerPrefAPI::ParseSetting(text) == document, "both readers of the document agree");

    const ScratchFolder scratch;
    const auto file = scratch.SettingsFile();
    Platform::KeyValueStore store(file);
    store.SetString(PlayerPrefAPI::SETTING_KEY, text);
    GameSettings settings = Chosen();
    StatsSettings stats;
    PlayerPrefAPI prefs(store, settings, stats);
    prefs.Get();
    Require(RunStateKept(settings), "loading the document leaves the run state alone");
    Require(stats == StatsSettings{}, "missing statistics read as zeros");

    if (!document) {
        Require(!why.empty(), "a refused document says why");
        Require(PrefMainData::From(settings) == PrefMainData{},
                "a refused document gives the first-run choices");
        Require(!store.HasKey(PlayerPrefAPI::SETTING_KEY), "a refused document leaves its key");
        const auto copies = PlayerPrefAPI::CorruptCopies(store, PlayerPrefAPI::SETTING_KEY);
        Require(copies.size() == 1 && store.GetString(copies.back()) == text,
                "a refused document is kept aside whole");
        return 0;
    }
    Require(PrefMainData::From(settings) == *document, "an accepted document loads what the reader returns");
    const auto copies = PlayerPrefAPI::CorruptCopies(store, PlayerPrefAPI::SETTING_KEY);
    Require(why.empty() ? copies.empty() : copies.size() == 1 && store.GetString(copies.back()) == text,
            "a document with members that cannot be read is kept aside whole, and only that one");
    const std::string written = SettingDocument::Serialize(*document);
    Require(SettingDocument::Parse(written) == document, "the written document reads back the same");
    Require(SettingDocument::Serialize(*SettingDocument::Parse(written)) == written,
            "the written document is its own fixed point");

    Require(prefs.Set(), "saving to the scratch folder works");
    Platform::KeyValueStore reopened(file);
    GameSettings next = Chosen();
    StatsSettings nextStats;
    PlayerPrefAPI(reopened, next, nextStats).Get();
    Require(PrefMainData::From(next) == *document, "the next start loads the saved choices");
    return 0;
}
