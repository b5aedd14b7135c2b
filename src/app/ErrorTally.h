#pragma once

#include "platform/Logger.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quillmoor {

// Counts the error lines logged while it lives, and keeps the first few of them: the soak and the
// monkey fail on any.
class ErrorTally {
public:
    static constexpr std::size_t KEPT = 12;

    ErrorTally(long& count, std::vector<std::string>& first) {
        listener = Platform::GetLogger().AddListener(
            [&count, &first](Platform::LogLevel level, std::string_view text) {
                if (level != Platform::LogLevel::Error) {
                    return;
                }
                ++count;
                if (first.size() < KEPT) {
                    first.emplace_back(text);
                }
            });
    }
    ~ErrorTally() { Platform::GetLogger().RemoveListener(listener); }
    ErrorTally(const ErrorTally&) = delete;
    ErrorTally& operator=(const ErrorTally&) = delete;

private:
    int listener = 0;
};

} // namespace Quillmoor
