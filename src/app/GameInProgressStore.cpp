/*
 * Keeps one saved game as a text file and remembers the text last written or successfully loaded.
 * Storing serializes the game and skips the write when that text is unchanged; loading parses the
 * file and sets it aside when parsing fails. I/O errors caught here are logged, and play goes on.
 */
#include "app/GameInProgressStore.h"

#include "platform/AtomicFile.h"
#include "platform/ContractError.h"
#include "platform/Logger.h"

namespace Quillmoor {

void GameInProgressStore::Store(const SavedGame& game) {
    std::string text = SavedGameDocument::Serialize(game);
    // The file check makes an unchanged game be written again if its file has vanished.
    if (text == written && folder.Exists(SavedGameDocument::FILE_NAME)) {
        return;
    }
    try {
        folder.WriteText(SavedGameDocument::FILE_NAME, text);
        // Updated only after the write succeeded, so a failed one is tried again at the next
        // Store.
        written = std::move(text);
    } catch (const Platform::IoError& error) {
        Platform::LogError(std::string("Game in progress not saved: ") + error.what());
    }
}

void GameInProgressStore::Forget() {
    written.clear();
    try {
        folder.Remove(SavedGameDocument::FILE_NAME);
    } catch (const Platform::IoError& error) {
        Platform::LogError(std::string("Stored game in progress not removed: ") + error.what());
    }
}

std::optional<SavedGame> GameInProgressStore::Load(Calendar::Date today) {
    std::string text;
    try {
        if (!folder.Exists(SavedGameDocument::FILE_NAME)) {
            return std::nullopt;
        }
        text = folder.ReadText(SavedGameDocument::FILE_NAME);
    } catch (const Platform::IoError& error) {
        Platform::LogError(std::string("Stored game in progress not read: ") + error.what());
        return std::nullopt;
    }
    std::string why;
    auto game = SavedGameDocument::Parse(text, &why, today);
    if (!game) {
        Refuse(why);
        return std::nullopt;
    }
    written = text;
    return game;
}

void GameInProgressStore::Refuse(const std::string& reason) {
    written.clear();
    Platform::SetAsideCorrupt(folder.Folder() / SavedGameDocument::FILE_NAME, "game in progress: " + reason);
}

} // namespace Quillmoor
