/*
 * Turns the text of an input script into a list of typed steps; no input is sent from here.
 * ParseScript goes line by line: the comment is cut off, the rest is split into words, and the
 * first word picks the branch that checks the arguments and fills a ScriptStep. Number steps read
 * the split words, while steps with free text go back to the line itself so that inner blanks
 * survive. The first failure fills the script's error and ends the loop, so the steps collected
 * earlier stay in the result.
 */
#include "platform/Script.h"

#include "platform/Logger.h"

#include <SDL_keyboard.h>
#include <charconv>
#include <cmath>
#include <sstream>

namespace Platform {

namespace {
// A word of the script in a message, shortened: a huge token must not be echoed whole.
std::string Quoted(const std::string& word) {
    return "'" + Shortened(word, 80) + "'";
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The whole word has to be one finite number: "2" and "1e3" pass, while "2s" stops short of the
// end and fails. from_chars also accepts "inf" and "nan", so without the last check they would
// reach the range checks in ParseScript.
bool Number(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The line without its comment. A '#' starts one as the line's first mark or between blanks
// ("wait 2 # settle"); elsewhere it belongs to the step ("tap Play deal #"), and so does every '#'
// between double quotes.
std::string WithoutComment(const std::string& raw) {
    // A quote that is never closed keeps this true to the line's end, so a later '#' stays in the
    // line.
    bool quoted = false;
    bool onlyBlanks = true;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            bool blankBefore = i > 0 && Blank(raw[i - 1]);
            bool blankAfter = i + 1 < raw.size() && Blank(raw[i + 1]);
            // In "wait 2 # settle" the '#' at index 7 has blanks on both sides, so "wait 2 " is
            // returned; the blank left at the end goes when the line is split or trimmed.
            if (onlyBlanks || (blankBefore && blankAfter)) {
                return raw.substr(0, i);
            }
        }
        onlyBlanks = onlyBlanks && Blank(c);
    }
    return raw;
}

// The rest of the line after its first word, without the blanks around it; text in double quotes is
// taken as it stands, blanks included.
std::string RestAfter(const std::string& line, const std::string& verb) {
    // The verb is the line's first word, so find lands on it and not on a later repeat of it.
    std::string rest = line.substr(line.find(verb) + verb.size());
    rest.erase(0, rest.find_first_not_of(" \t"));
    // When nothing is left, find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase
    // empties the string. ParseScript relies on that empty result to report a missing argument.
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    // At least two characters are needed, or a lone quote would count as both the opening and the
    // closing mark. One pair is taken off, so "" comes out empty.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        rest = rest.substr(1, rest.size() - 2);
    }
    return rest;
}

} // namespace

// Peels modifiers off the front until no splitting '+' is left, then lets SDL look up the
// remaining key. modifiers is reset at the start and may hold some flags even when false is
// returned; key is left untouched if a modifier is unknown.
bool ParseKeyName(std::string_view name, int& key, unsigned& modifiers) {
    modifiers = 0;
    std::string rest(name);
    // Split at '+' but keep a final "+" as the key itself ("shift++").
    while (true) {
        std::size_t plus = rest.find('+');
        // For "shift++" the first '+' is at index 5 of 7 characters, so "shift" is split off; the
        // remaining "+" has its '+' at 0 and ends the loop as the key.
        if (plus == std::string::npos || plus == rest.size() - 1 || plus == 0) {
            break;
        }
        std::string modifier = Lower(rest.substr(0, plus));
        if (modifier == "ctrl" || modifier == "control") {
            modifiers |= KMOD_CTRL;
        } else if (modifier == "shift") {
            modifiers |= KMOD_SHIFT;
        } else if (modifier == "alt") {
            modifiers |= KMOD_ALT;
        } else if (modifier == "gui" || modifier == "cmd" || modifier == "super" || modifier == "meta") {
            modifiers |= KMOD_GUI;
        } else {
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    key = SDL_GetKeyFromName(rest.c_str());
    return key != SDLK_UNKNOWN;
}

Script ParseScript(std::string_view text) {
    Script script;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    using Kind = ScriptStep::Kind;
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = WithoutComment(raw);
        std::vector<std::string> words = Words(line);
        if (words.empty()) {
            continue;
        }
        // Records the error but doesn't leave the loop: the branches below break after it, which
        // also keeps the half-filled step out of the list.
        auto fail = [&](std::string message) { script.error = ScriptError{lineNumber, std::move(message)}; };
        const std::string& verb = words[0];
        ScriptStep step;
        step.line = lineNumber;
        std::vector<double> numbers;
        auto numbersAfterVerb = [&](std::size_t count) {
            if (words.size() != count + 1) {
                fail(Quoted(verb) + " takes " + std::to_string(count) + " numbers");
                return false;
            }
            for (std::size_t i = 1; i < words.size(); ++i) {
                double value = 0;
                if (!Number(words[i], value)) {
                    fail(Quoted(words[i]) + " is not a number");
                    return false;
                }
                numbers.push_back(value);
            }
            return true;
        };
        if (verb == "wait") {
            if (!numbersAfterVerb(1)) {
                break;
            }
            if (numbers[0] < 0) {
                fail("a wait can't be negative");
                break;
            }
            step.kind = Kind::Wait;
            step.seconds = numbers[0];
        } else if (verb == "press" || verb == "move" || verb == "release" || verb == "click") {
            if (!numbersAfterVerb(2)) {
                break;
            }
            step.kind = verb == "press"     ? Kind::Press
                        : verb == "move"    ? Kind::Move
                        : verb == "release" ? Kind::Release
                                            : Kind::Click;
            step.x = static_cast<float>(numbers[0]);
            step.y = static_cast<float>(numbers[1]);
        } else if (verb == "drag") {
            if (!numbersAfterVerb(5)) {
                break;
            }
            if (numbers[4] < 0) {
                fail("a drag can't take negative time");
                break;
            }
            // "drag 10 20 110 20 0.5" goes from (10, 20) to (110, 20) in half a second; zero
            // seconds is allowed.
            step.kind = Kind::Drag;
            step.x = static_cast<float>(numbers[0]);
            step.y = static_cast<float>(numbers[1]);
            step.toX = static_cast<float>(numbers[2]);
            step.toY = static_cast<float>(numbers[3]);
            step.seconds = numbers[4];
        } else if (verb == "key") {
            if (words.size() != 2) {
                fail("'key' takes one key name");
                break;
            }
            step.kind = Kind::Key;
            step.text = words[1];
            if (!ParseKeyName(words[1], step.key, step.modifiers)) {
                fail("unknown key " + Quoted(words[1]));
                break;
            }
        } else if (verb == "resize") {
            if (!numbersAfterVerb(2)) {
                break;
            }
            // The range is checked before the casts below, so they can't overflow an int, and the
            // floor comparison turns away sizes such as 800.5 instead of cutting them down.
            if (numbers[0] < 1 || numbers[1] < 1 || numbers[0] > 16384 || numbers[1] > 16384 ||
                numbers[0] != std::floor(numbers[0]) || numbers[1] != std::floor(numbers[1])) {
                fail("a window size is two whole numbers from 1 to 16384");
                break;
            }
            step.kind = Kind::Resize;
            step.width = static_cast<int>(numbers[0]);
            step.height = static_cast<int>(numbers[1]);
        } else if (verb == "screenshot") {
            std::string path = RestAfter(line, verb);
            if (path.empty()) {
                fail("'screenshot' takes a file path");
                break;
            }
            step.kind = Kind::Screenshot;
            step.text = path;
        } else if (verb == "tap") {
            // Node names may hold spaces ("Day 25").
            std::string name = RestAfter(line, verb);
            if (name.empty()) {
                fail("'tap' takes a node name");
                break;
            }
            step.kind = Kind::Tap;
            step.text = name;
        } else if (verb == "type") {
            // Typed into the focused field, as a keyboard types.
            std::string typed = RestAfter(line, verb);
            if (typed.empty()) {
                fail("'type' takes the text to type");
                break;
            }
            // The limit counts bytes, not characters: 1000 bytes hold 500 two-byte UTF-8
            // characters.
            if (typed.size() > MAX_TYPED_BYTES) {
                fail("'type' takes at most " + std::to_string(MAX_TYPED_BYTES) + " bytes of text");
                break;
            }
            step.kind = Kind::Type;
            step.text = typed;
        } else if (verb == "win") {
            if (words.size() != 1) {
                fail("'win' takes nothing after it");
                break;
            }
            step.kind = Kind::Win;
        } else {
            fail("unknown step " + Quoted(verb));
            break;
        }
        script.steps.push_back(step);
    }
    return script;
}

} // namespace Platform
