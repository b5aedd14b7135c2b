#pragma once

#include "settings/store/PrefMainData.h"

#include <optional>
#include <string>
#include <string_view>

// The stored text of the settings: {"settings":{...}} with the members in their fixed order and no white
// space. Reading is lenient about missing members (they keep their defaults) and strict about kinds.
class SettingDocument {
public:
    static std::string Serialize(const PrefMainData& data);
    // No document when the text is not one; `error` then says why.
    static std::optional<PrefMainData> Parse(std::string_view text, std::string* error = nullptr);
};
