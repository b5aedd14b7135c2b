#include "settings/records/GameSettings.h"

#include "settings/records/RecordSlot.h"

GameSettings& GameSettings::Instance() {
    return RecordSlot<GameSettings>::Get();
}

std::string GameSettings::ProjectUrl() {
    return QUILLMOOR_HOMEPAGE;
}
