#pragma once

// The settings document as a first start writes it, word for word.
inline constexpr const char* DEFAULT_TEXT =
    R"({"settings":{"isSoundSet":true,"isStandardSet":true,"isComulativeVegasSet":false,"isOneCardSet":false,)"
    R"("isAutoTapMoveSet":true,"isAutoHintSet":true,"isHandSet":true,"isScoreSet":true,"isMoveTimeSet":true,)"
    R"("isEffectSet":true,"isCongratsScreenSet":true,"visualPlayBackgroundSet":0,"visualCardBacksSet":0,)"
    R"("scoreComulativeVegasOne":0,"scoreComulativeVegasThree":0,"danceCurrentCounter":0,"cardPlayInGame":0,)"
    R"("isFourColourSet":false,"isLargeFacesSet":false,"isWarnLostSet":false}})";
