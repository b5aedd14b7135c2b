#include "app/GameAssets.h"

#include "engine/text/SolutionAsset.h"
#include "engine/text/TextFormatError.h"
#include "platform/AtomicFile.h"
#include "platform/Logger.h"

#include <SDL.h>
#include <cstdlib>

namespace Quillmoor {

namespace {

// A text asset is only useful with at least one complete deck-and-solution pair.
std::string LoadTextAsset(const std::filesystem::path& file, int& problems) {
    try {
        auto text = Platform::ReadWholeFile(file);
        if (!text) {
            Platform::LogWarning("Text asset missing: " + file.string());
            ++problems;
            return {};
        }
        if (SolitaireEngine::SolutionAsset(*text).Count() < 1) {
            Platform::LogWarning("Text asset holds no deck and solution pair: " + file.string());
            ++problems;
            return {};
        }
        return *text;
    } catch (const std::exception& e) {
        Platform::LogWarning(std::string("Text asset not usable: ") + e.what());
        ++problems;
        return {};
    }
}

} // namespace

std::filesystem::path GameAssets::DefaultFolder() {
    if (const char* over = std::getenv("QUILLMOOR_ASSETS"); over != nullptr && over[0] != '\0') {
        return over;
    }
    // An installed game keeps its data beside its own prefix (a prefix install's layout or the Debian
    // package's games layout); a game run from the build tree has none there and reads the source tree's.
    if (char* base = SDL_GetBasePath(); base != nullptr) {
        const std::filesystem::path folder(base);
        SDL_free(base);
        for (const char* fromBin : {QUILLMOOR_DATA_FROM_BIN, QUILLMOOR_DATA_FROM_GAMES}) {
            std::error_code ec;
            const auto installed = std::filesystem::weakly_canonical(folder / fromBin, ec);
            if (!ec && std::filesystem::exists(installed / WinningDeals::FileName(1), ec)) {
                return installed;
            }
        }
    }
    return QUILLMOOR_ASSETS_DIR;
}

GameAssets GameAssets::Load(const std::filesystem::path& folder, const std::string& oneCardName,
                            const std::string& threeCardsName) {
    GameAssets assets;
    for (int suits : {1, 2, 4}) {
        const auto file = folder / WinningDeals::FileName(suits);
        try {
            auto list = WinningDeals::LoadList(file, suits);
            if (list.empty()) {
                Platform::LogWarning("Winning-deal list is empty: " + file.string());
                ++assets.problems;
            }
            assets.winningDeals.Set(suits, std::move(list));
        } catch (const WinningDealsError& e) {
            // One bad entry spoils the list: a winning deal must be one, so the game deals random ones.
            Platform::LogWarning(std::string(e.what()) + "; random deals for " + std::to_string(suits) +
                                 (suits == 1 ? " suit" : " suits"));
            ++assets.problems;
        }
    }
    assets.oneCardText = LoadTextAsset(folder / oneCardName, assets.problems);
    assets.threeCardsText = LoadTextAsset(folder / threeCardsName, assets.problems);
    Platform::LogInfo(
        "assets from " + folder.string() + ": " + std::to_string(assets.winningDeals.For(1).size()) + "/" +
        std::to_string(assets.winningDeals.For(2).size()) + "/" +
        std::to_string(assets.winningDeals.For(4).size()) + " winning deals for 1/2/4 suits" +
        (assets.problems > 0 ? ", " + std::to_string(assets.problems) + " files not usable" : ""));
    return assets;
}

} // namespace Quillmoor
