// The "Stats" document as the game's start finds it under its key. An accepted text loads exactly what
// the reader returns, saves and loads again unchanged, and is written back in one fixed form. A refused
// text gives zeros, is kept aside whole under "Stats.corrupt-STAMP" and said why; so
// is one with arrays that cannot be read, whose other arrays load.
#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "settings/store/PlayerPrefAPI.h"
#include "settings/store/StatsDocument.h"

namespace {
// Figures away from zero, so a reader that falls back to zeros shows.
StatsSettings Earned() {
    StatsSettings stats;
    stats.gamesPlayed = {9, 1, 0, 0, 4, 0};
    stats.gamesWon = {3, 0, 0, 0, 1, 0};
    stats.topScore = {812, 0, 0, 0, -52, 0};
    return stats;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::GetLogger().SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = AsText(data, size);
    std::string why;
    const auto document = StatsDocument::Parse(text, &why);

    const ScratchFolder scratch;
    const auto file = scratch.SettingsFile();
    Platform::KeyValueStore store(file);
    store.SetString(PlayerPrefAPI::STATS_KEY, text);
    GameSettings settings;
    settings.danceCurrentCounter = 5;
    StatsSettings stats = Earned();
    PlayerPrefAPI prefs(store, settings, stats);
    prefs.Get();
    Require(settings.danceCurrentCounter == 0, "a missing settings document gives the first-run choices");

    if (!document) {
        Require(!why.empty(), "a refused document says why");
        Require(stats == StatsSettings{}, "a refused document gives zeros");
        Require(!store.HasKey(PlayerPrefAPI::STATS_KEY), "a refused document leaves its key");
        const auto copies = PlayerPrefAPI::CorruptCopies(store, PlayerPrefAPI::STATS_KEY);
        Require(copies.size() == 1 && store.GetString(copies.back()) == text,
                "a refused document is kept aside whole");
        return 0;
    }
    Require(stats == *document, "an accepted document loads what the reader returns");
    const auto copies = PlayerPrefAPI::CorruptCopies(store, PlayerPrefAPI::STATS_KEY);
    Require(why.empty() ? copies.empty() : copies.size() == 1 && store.GetString(copies.back()) == text,
            "a document with arrays that cannot be read is kept aside whole, and only that one");
    const std::string written = StatsDocument::Serialize(*document);
    Require(StatsDocument::Parse(written) == document, "the written document reads back the same");
    Require(StatsDocument::Serialize(*StatsDocument::Parse(written)) == written,
            "the written document is its own fixed point");

    Require(prefs.Set(), "saving to the scratch folder works");
    Platform::KeyValueStore reopened(file);
    GameSettings nextSettings;
    StatsSettings next = Earned();
    PlayerPrefAPI(reopened, nextSettings, next).Get();
    Require(next == *document, "the next start loads the saved statistics");
    return 0;
}
