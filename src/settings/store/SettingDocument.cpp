/*
 * Turns the settings into compact JSON text and back, driven by tables that pair each JSON name
 * with a pointer to a RecordPref member. Writing and reading walk the same tables, so a row added
 * to one of them is handled both ways; cardPlayInGame, an enum, has its own code. Parse gives up
 * on the whole text when its outer shape is wrong. Past that point it starts from a default
 * PrefMainData and overwrites a member only after its value has passed the checks.
 */
#include "settings/store/SettingDocument.h"

#include "settings/records/StoredRange.h"
#include "settings/store/JsonValues.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <utility>

namespace {

struct BoolMember {
    const char* name;
    bool RecordPref::*field;
};

// Both bounds are inclusive, and a row that leaves them out accepts the whole int range.
struct IntMember {
    const char* name;
    int RecordPref::*field;
    int low = std::numeric_limits<int>::min();
    int high = std::numeric_limits<int>::max();
};

// Stored order: every flag, then every number, then the suit count, then the members added since.
const BoolMember BOOL_MEMBERS[] = {
    {"isSoundSet", &RecordPref::isSoundSet},
    {"isStandardSet", &RecordPref::isStandardSet},
    {"isComulativeVegasSet", &RecordPref::isComulativeVegasSet},
    {"isOneCardSet", &RecordPref::isOneCardSet},
    {"isAutoTapMoveSet", &RecordPref::isAutoTapMoveSet},
    {"isAutoHintSet", &RecordPref::isAutoHintSet},
    {"isHandSet", &RecordPref::isHandSet},
    {"isScoreSet", &RecordPref::isScoreSet},
    {"isMoveTimeSet", &RecordPref::isMoveTimeSet},
    {"isEffectSet", &RecordPref::isEffectSet},
    {"isCongratsScreenSet", &RecordPref::isCongratsScreenSet},
};

// Flags added later, stored after the suit count; a document without them reads them as off.
const BoolMember LATER_BOOL_MEMBERS[] = {
    {"isFourColourSet", &RecordPref::isFourColourSet},
    {"isLargeFacesSet", &RecordPref::isLargeFacesSet},
    {"isWarnLostSet", &RecordPref::isWarnLostSet},
};

// A choice is an index from 0, so its upper bound is the number of choices less one.
const IntMember INT_MEMBERS[] = {
    {"visualPlayBackgroundSet", &RecordPref::visualPlayBackgroundSet, 0,
     GameSettings::BACKGROUND_CHOICES - 1},
    {"visualCardBacksSet", &RecordPref::visualCardBacksSet, 0, GameSettings::CARD_BACK_CHOICES - 1},
    {"scoreComulativeVegasOne", &RecordPref::scoreComulativeVegasOne, -StoredRange::SCORE_LIMIT,
     StoredRange::SCORE_LIMIT},
    {"scoreComulativeVegasThree", &RecordPref::scoreComulativeVegasThree, -StoredRange::SCORE_LIMIT,
     StoredRange::SCORE_LIMIT},
    // The next dance figure.
    {"danceCurrentCounter", &RecordPref::danceCurrentCounter, 0, GameSettings::AUTHORED_DANCE_TOTAL - 1},
};

constexpr const char* SETTINGS = "settings";
constexpr const char* CARD_PLAY = "cardPlayInGame";

// Replaces the message, because a failure here ends the parse; Note appends instead.
std::optional<PrefMainData> Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return std::nullopt;
}

// Appends, so several unreadable members end up in one comma-separated message. Parse does not
// clear the string first, so pass an empty one to get the names alone.
void Note(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error += (error->empty() ? "" : ", ") + why;
    }
}

} // namespace

std::string SettingDocument::Serialize(const PrefMainData& data) {
    // The ordered variant keeps members in the order they are inserted; plain json would sort them
    // by name and lose the fixed stored order.
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    for (const auto& member : BOOL_MEMBERS) {
        // Member access binds tighter than the .* operator, so this reads as
        // data.settings.*(member.field).
        members[member.name] = data.settings.*member.field;
    }
    for (const auto& member : INT_MEMBERS) {
        members[member.name] = data.settings.*member.field;
    }
    // Stored as the enumerator's number, so renumbering CardPlayInGameType would change what
    // existing documents mean.
    members[CARD_PLAY] = static_cast<int>(data.settings.cardPlayInGame);
    for (const auto& member : LATER_BOOL_MEMBERS) {
        members[member.name] = data.settings.*member.field;
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document[SETTINGS] = std::move(members);
    return document.dump();
}

std::optional<PrefMainData> SettingDocument::Parse(std::string_view text, std::string* error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return Fail(error, "not JSON");
    }
    if (!document.is_object()) {
        return Fail(error, "not a JSON object");
    }
    PrefMainData data;
    auto found = document.find(SETTINGS);
    // An object without "settings" is valid and gives the defaults with no message.
    if (found == document.end()) {
        return data;
    }
    const auto& members = *found;
    if (!members.is_object()) {
        return Fail(error, "\"settings\" is not an object");
    }
    // Member by member: one that cannot be read keeps its default and is named in `error`. The flags
    // added later are stored after the suit count.
    for (std::span<const BoolMember> table :
         {std::span<const BoolMember>(BOOL_MEMBERS), std::span<const BoolMember>(LATER_BOOL_MEMBERS)}) {
        for (const auto& member : table) {
            auto value = members.find(member.name);
            if (value == members.end()) {
                continue;
            }
            // Strict on purpose of type: a stored 1 or "true" is not a boolean, so the flag keeps
            // its default.
            if (!value->is_boolean()) {
                Note(error, std::string(member.name) + " is not true or false");
                continue;
            }
            data.settings.*member.field = value->get<bool>();
        }
    }
    for (const auto& member : INT_MEMBERS) {
        auto value = members.find(member.name);
        if (value == members.end()) {
            continue;
        }
        auto number = JsonValues::ReadInt32(*value);
        // The empty case must be tested first, since the comparisons dereference the number. A
        // visualCardBacksSet of -1 is below its low of 0, so it is noted as out of range and the
        // default 0 stays.
        if (!number || *number < member.low || *number > member.high) {
            Note(error,
                 std::string(member.name) + (number ? " is out of range" : " is not a 32-bit integer"));
            continue;
        }
        data.settings.*member.field = *number;
    }
    if (auto value = members.find(CARD_PLAY); value != members.end()) {
        auto number = JsonValues::ReadInt32(*value);
        // The range is checked before the cast, so a number beyond Four never becomes a
        // CardPlayInGameType; the default One stays.
        if (!number || *number < 0 || *number > static_cast<int>(CardPlayInGameType::Four)) {
            Note(error, "cardPlayInGame is not 0, 1 or 2");
        } else {
            data.settings.cardPlayInGame = static_cast<CardPlayInGameType>(*number);
        }
    }
    return data;
}
