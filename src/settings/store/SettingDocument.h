#pragma once

#include "settings/store/PrefMainData.h"

#include <optional>
#include <string>
#include <string_view>

// The stored text of the settings: {"settings":{...}} with the members in their fixed order and no white
// space. Reading goes member by member: a missing member keeps its default, and so does one of the wrong
// kind or out of range.
class SettingDocument {
public:
    static std::string Serialize(const PrefMainData& data);
    // No document when the text is not a JSON object (or its "settings" is not one); `error` then says
    // why. A document with members that could not be read comes with `error` naming them.
    static std::optional<PrefMainData> Parse(std::string_view text, std::string* error = nullptr);
};
