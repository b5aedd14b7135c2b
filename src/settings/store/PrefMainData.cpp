/*
 * Copies the stored choices between the live GameSettings record and the PrefMainData that is
 * written out. Both directions run through CopyStored, which works because the two structs use the
 * same member names.
 */
#include "settings/store/PrefMainData.h"

namespace {

// One list of the stored members keeps both directions of the copy in step.
template <class From, class To> void CopyStored(const From& from, To& to) {
    // A new stored member needs a line here; without it, saving writes the default and loading
    // leaves the record's value alone.
    to.isSoundSet = from.isSoundSet;
    to.isStandardSet = from.isStandardSet;
    to.isComulativeVegasSet = from.isComulativeVegasSet;
    to.isOneCardSet = from.isOneCardSet;
    to.isAutoTapMoveSet = from.isAutoTapMoveSet;
    to.isAutoHintSet = from.isAutoHintSet;
    to.isHandSet = from.isHandSet;
    to.isScoreSet = from.isScoreSet;
    to.isMoveTimeSet = from.isMoveTimeSet;
    to.isEffectSet = from.isEffectSet;
    to.isCongratsScreenSet = from.isCongratsScreenSet;
    to.visualPlayBackgroundSet = from.visualPlayBackgroundSet;
    to.visualCardBacksSet = from.visualCardBacksSet;
    to.scoreComulativeVegasOne = from.scoreComulativeVegasOne;
    to.scoreComulativeVegasThree = from.scoreComulativeVegasThree;
    to.danceCurrentCounter = from.danceCurrentCounter;
    to.cardPlayInGame = from.cardPlayInGame;
    to.isFourColourSet = from.isFourColourSet;
    to.isLargeFacesSet = from.isLargeFacesSet;
}

} // namespace

PrefMainData PrefMainData::From(const GameSettings& source) {
    PrefMainData data;
    CopyStored(source, data.settings);
    return data;
}

void PrefMainData::CopyTo(GameSettings& target) const {
    // Fields outside the list, such as the run state, keep their values.
    CopyStored(settings, target);
}
