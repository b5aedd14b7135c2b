/*
 * Turns the suit-count enum, whose own values are 0, 1 and 2, into a real count and its label, and
 * hands out the current record and the project page.
 */
#include "settings/records/GameSettings.h"

#include "settings/records/RecordSlot.h"

int SuitCountOf(CardPlayInGameType type) {
    switch (type) {
    case CardPlayInGameType::Two:
        return 2;
    case CardPlayInGameType::Four:
        return 4;
    default:
        return 1;
    }
}

std::string SuitCountText(int suitCount) {
    return std::to_string(suitCount) + (suitCount == 1 ? " Suit" : " Suits");
}

GameSettings& GameSettings::Instance() {
    return RecordSlot<GameSettings>::Get();
}

std::string GameSettings::ProjectUrl() {
    return QUILLMOOR_HOMEPAGE;
}
