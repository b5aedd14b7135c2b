#pragma once

#include "control/game/SavedGame.h"
#include "control/interfaces/IGameStore.h"
#include "platform/DataFolder.h"

#include <optional>
#include <string>

namespace Quillmoor {

// The game in progress as a file of the data folder, written whole (atomically) after every step. A
// file that cannot be used is moved aside as NAME.corrupt: nothing of it is lost, and a new deal starts.
class GameInProgressStore : public IGameStore {
public:
    explicit GameInProgressStore(const Platform::DataFolder& folder) : folder(folder) {}

    void Store(const SavedGame& game) override;
    void Forget() override;
    // The stored game, or nothing when there is none or it could not be read (then it is set aside).
    // `today` is the calendar's: a stored challenge cannot be of a later day.
    std::optional<SavedGame> Load(Calendar::Date today);
    // The stored game could be read but not played again: kept aside, with the reason in the log.
    void Refuse(const std::string& reason);

private:
    const Platform::DataFolder& folder;
    // The last text written, so a step that changes nothing stored is not written again.
    std::string written;
};

} // namespace Quillmoor
