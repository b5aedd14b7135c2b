/*
 * Converts between in-memory month data and the line-based text of the challenge files; reading
 * and writing the files is left to the caller. A line's place is its day, so no day numbers are
 * stored. ParseRanking reads back what FormatRanking writes and reports damage instead of
 * throwing, so that the caller can save the readable days again.
 */
#include "challenge/rules/ChallengeFiles.h"

#include <charconv>
#include <string_view>

namespace Calendar {

std::string FormatRanking(const MonthRanking& ranking, int daysInMonth) {
    std::string text;
    // Both bounds matter: a 28-day month leaves the last three entries unwritten, and the array
    // size guards against a larger count.
    for (int d = 0; d < daysInMonth && d < static_cast<int>(ranking.size()); ++d) {
        text += std::to_string(ranking[static_cast<std::size_t>(d)]);
        text += '\n';
    }
    return text;
}

// daysInMonth must not exceed the 31 entries of the ranking, because it alone bounds the index
// written below.
RankingRead ParseRanking(const std::string& text, int daysInMonth) {
    RankingRead read;
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // A final line end leaves nothing to read, so "2\n0\n" gives two lines and not a third,
        // empty one.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        std::string_view line = lines[static_cast<std::size_t>(i)];
        if (i >= daysInMonth) {
            // Empty lines after the last day are tolerated; an empty line within the month counts
            // as damage.
            if (!line.empty()) {
                read.damagedLines.push_back(i + 1);
            }
            continue;
        }
        int value = -1;
        auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        // The end check rejects trailing characters: "2x" parses as 2 but stops before the x. A
        // rejected day keeps its initial 0, not won.
        if (line.empty() || error != std::errc() || end != line.data() + line.size() || value < 0 ||
            value > POINTS_ON_ITS_DAY) {
            read.damagedLines.push_back(i + 1);
            continue;
        }
        read.ranking[static_cast<std::size_t>(i)] = value;
    }
    for (int i = static_cast<int>(lines.size()); i < daysInMonth; ++i) {
        read.damagedLines.push_back(i + 1);
    }
    return read;
}

std::string FormatMonthChallenge(const std::vector<std::pair<std::string, std::string>>& days) {
    std::string text;
    for (const auto& [deck, solution] : days) {
        text.append(deck).append("\n").append(solution).append("\n");
    }
    return text;
}

} // namespace Calendar
