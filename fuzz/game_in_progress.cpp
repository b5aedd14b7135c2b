// The stored game in progress as the next start finds it. An accepted document writes back to one that
// reads the same; its deck and steps are checked by the rules before any of it is dealt, and the check
// either passes or names what is wrong: never a crash, never a half-played table.
#include "FuzzCheck.h"
#include "control/game/SavedGame.h"
#include "control/game/SavedGameReplay.h"
#include "settings/records/GameSettings.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = AsText(data, size);
    std::string why;
    const auto game = SavedGameDocument::Parse(text, &why);
    if (!game) {
        Require(!why.empty(), "a refused document says why");
        return 0;
    }
    const std::string written = SavedGameDocument::Serialize(*game);
    Require(SavedGameDocument::Parse(written) == game, "the written document reads back the same");
    Require(game->undoableSteps >= 0 && static_cast<std::size_t>(game->undoableSteps) <= game->steps.size(),
            "the undo stack is part of the steps");
    GameSettings settings;
    settings.isStandardSet = game->isStandard;
    try {
        SavedGameReplay::Play(*game, settings);
    } catch (const std::runtime_error& e) {
        Require(std::string(e.what()).size() > 0, "a refused replay says why");
    }
    return 0;
}
