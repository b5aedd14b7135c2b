/*
 * Turns a parsed query into a checked ScoreRequest, or into the text of the first rule it breaks.
 * CheckRequest drives the work: it refuses unknown keys, settles action, identifier, day and suits
 * for both actions, then treats a get and a set apart. The small parsers report bad input as an
 * empty optional rather than by throwing. The day arithmetic lives here too, because the latest
 * day accepted is the one after `today`.
 */
#include "ScoreRequest.h"

#include "ServerLimits.h"
#include "scoring/Nickname.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace ScoreServer {

namespace {
// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table unchecked; ParseDay tests it first.
int DaysIn(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[static_cast<size_t>(month - 1)];
}

// Plain range tests keep the locale out of it, and a byte above 127 is simply no match.
bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Plain decimal digits without sign or leading zeros ("-0", "+5" and "007" are refused), within 0..max.
std::optional<int> ParseCount(const std::string& text, int max) {
    // At most ten digits reach from_chars, so even 9999999999 fits long long and is refused by
    // `max` instead of overflowing.
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    long long value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || ptr != text.data() + text.size() || value < 0 || value > max) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// A new query parameter must be listed here, or CheckRequest refuses the requests that carry it;
// one meant for set alone also belongs in the list the get branch walks.
const std::array<const char*, 9> KNOWN_KEYS = {"action", "app_id", "name",  "score",  "day",
                                               "suits",  "time",   "proof", "scoring"};
} // namespace

std::string Day::Key() const {
    // Every request needs it, twice: digits by hand rather than through printf.
    if (year < 0 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99) {
        // Three ints of up to 11 characters, two dashes and the terminator take 36 bytes, so this
        // holds whatever a Day contains.
        char text[40];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        return text;
    }
    // The dashes are already in place, so only digits are written. Year 2024 gives 2024 / 1000 =
    // 2, 20 % 10 = 0, 202 % 10 = 2 and 2024 % 10 = 4.
    std::string key = "0000-00-00";
    key[0] = static_cast<char>('0' + year / 1000);
    key[1] = static_cast<char>('0' + year / 100 % 10);
    key[2] = static_cast<char>('0' + year / 10 % 10);
    key[3] = static_cast<char>('0' + year % 10);
    key[5] = static_cast<char>('0' + month / 10);
    key[6] = static_cast<char>('0' + month % 10);
    key[8] = static_cast<char>('0' + day / 10);
    key[9] = static_cast<char>('0' + day % 10);
    return key;
}

// Checks the shape, then the digits, then the calendar: 2023-02-29 passes the first two and fails
// the last, as DaysIn gives 28.
std::optional<Day> ParseDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    // Each piece is known to be two or four digits by now, so std::stoi cannot throw.
    Day day{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > DaysIn(day.year, day.month)) {
        return std::nullopt;
    }
    return day;
}

// Expects a real date. 2024-02-28 becomes 2024-02-29, and 2024-12-31 carries through month and
// year to 2025-01-01.
Day NextDay(Day day) {
    if (++day.day > DaysIn(day.year, day.month)) {
        day.day = 1;
        if (++day.month > 12) {
            day.month = 1;
            ++day.year;
        }
    }
    return day;
}

bool IsValidName(const std::string& name) {
    return Nickname::IsValid(name);
}

bool IsValidId(const std::string& id) {
    if (id.size() < Limits::MIN_ID_LENGTH || id.size() > Limits::MAX_ID_LENGTH) {
        return false;
    }
    for (char c : id) {
        if (!IsAsciiAlnum(c) && c != '-') {
            return false;
        }
    }
    return true;
}

RequestResult CheckRequest(const Query& query, Day today) {
    RequestResult result;
    // Sets the error and leaves `request` empty, which is how the caller tells a refusal.
    const auto fail = [&result](std::string why) {
        result.error = std::move(why);
        return result;
    };
    for (const auto& [key, value] : query.values) {
        bool known = false;
        for (const char* name : KNOWN_KEYS) {
            known = known || key == name;
        }
        if (!known) {
            return fail("unknown query key");
        }
    }
    ScoreRequest request;
    const std::string* action = query.Find("action");
    if (action == nullptr) {
        return fail("missing action");
    }
    if (*action == "get") {
        request.action = ScoreRequest::Action::Get;
    } else if (*action == "set") {
        request.action = ScoreRequest::Action::Set;
    } else {
        return fail("unknown action");
    }
    const std::string* id = query.Find("app_id");
    if (id == nullptr || !IsValidId(*id)) {
        return fail("app_id must be 8 to 128 letters, digits or dashes");
    }
    request.appId = *id;

    request.day = today;
    if (const std::string* day = query.Find("day")) {
        const auto parsed = ParseDay(*day);
        if (!parsed) {
            return fail("day must be a date YYYY-MM-DD");
        }
        // Days compare by year, then month, then day. With today 2024-12-31, 2025-01-01 is
        // accepted and 2025-01-02 refused.
        if (parsed->year < Limits::FIRST_YEAR || NextDay(today) < *parsed) {
            return fail("day is outside the challenge calendar");
        }
        request.day = *parsed;
    }
    if (const std::string* suits = query.Find("suits")) {
        // ParseCount lets 0 and 3 through, so the allowed counts are tested one by one.
        const auto parsed = ParseCount(*suits, 4);
        if (!parsed || (*parsed != 1 && *parsed != 2 && *parsed != 4)) {
            return fail("suits must be 1, 2 or 4");
        }
        request.suits = *parsed;
    }

    if (request.action == ScoreRequest::Action::Get) {
        for (const char* key : {"name", "score", "time", "proof", "scoring"}) {
            if (query.Find(key) != nullptr) {
                return fail(std::string(key) + " belongs to set");
            }
        }
        result.request = std::move(request);
        return result;
    }

    const std::string* name = query.Find("name");
    if (name == nullptr || !IsValidName(*name)) {
        return fail("name must be 1 to 16 letters, digits, single spaces, '-', '_' or '.'");
    }
    request.name = *name;
    const std::string* score = query.Find("score");
    // A missing score and a malformed one both end as nullopt and share one message, whose figure
    // is written out and has to follow Limits::MAX_SCORE.
    const auto parsedScore = score == nullptr ? std::nullopt : ParseCount(*score, Limits::MAX_SCORE);
    if (!parsedScore) {
        return fail("score must be a whole number from 0 to 1000000");
    }
    request.score = *parsedScore;
    if (const std::string* time = query.Find("time")) {
        const auto parsed = ParseCount(*time, Limits::MAX_TIME_SECONDS);
        if (!parsed) {
            return fail("time must be whole seconds from 0 to 86400");
        }
        request.time = *parsed;
    }
    if (const std::string* proof = query.Find("proof")) {
        request.proof = *proof;
    }
    // Games from before the key were all scored the standard way.
    if (const std::string* scoring = query.Find("scoring")) {
        if (*scoring == "vegas") {
            request.scoring = Scoring::Vegas;
        } else if (*scoring != "standard") {
            return fail("scoring must be standard or vegas");
        }
    }
    // These two tests leave a set just two forms: score 0 without a proof, which IsRename
    // recognises, or a positive score with a proof to replay. ScoreService::Set relies on that
    // split.
    if (request.score > 0 && request.proof.empty()) {
        return fail("a score needs its proof");
    }
    if (request.score == 0 && !request.proof.empty()) {
        return fail("a proof needs its score");
    }
    result.request = std::move(request);
    return result;
}

} // namespace ScoreServer
