#pragma once

#include "settings/records/GameSettings.h"

// The stored part of GameSettings, member for member; default values are the first-run defaults.
struct RecordPref {
    bool isSoundSet = true;
    bool isStandardSet = true;
    bool isComulativeVegasSet = false;
    bool isOneCardSet = false;
    bool isAutoTapMoveSet = true;
    bool isAutoHintSet = true;
    bool isHandSet = true;
    bool isScoreSet = true;
    bool isMoveTimeSet = true;
    bool isEffectSet = true;
    bool isCongratsScreenSet = true;
    int visualPlayBackgroundSet = 0;
    int visualCardBacksSet = 0;
    int scoreComulativeVegasOne = 0;
    int scoreComulativeVegasThree = 0;
    int danceCurrentCounter = 0;
    // Stored last, so documents written before it existed read the shipped suit count.
    CardPlayInGameType cardPlayInGame = CardPlayInGameType::One;
    // Later members: a document without them reads them as off.
    bool isFourColourSet = false;
    bool isLargeFacesSet = false;

    bool operator==(const RecordPref&) const = default;
};

// The "Setting" document.
struct PrefMainData {
    RecordPref settings;

    static PrefMainData From(const GameSettings& source);
    void CopyTo(GameSettings& target) const;

    bool operator==(const PrefMainData&) const = default;
};
