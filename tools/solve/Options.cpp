/*
 * Turns the command line into one mode and its named values, and reads the values back as text or
 * range-checked integers. ParseArguments first collects modes and name-value pairs, then checks
 * the names against the chosen mode, so the mode may come after its options. A malformed command
 * line throws UsageError there; a bad number throws InputError only when GetInteger reads it.
 */
#include "Options.h"

#include "Modes.h"

#include <charconv>

std::optional<std::string> Options::Get(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

// An absent option gives nullopt, so the caller can choose a default; one that is present but
// wrong throws.
std::optional<int64_t> Options::GetInteger(const std::string& name, int64_t lo, int64_t hi) const {
    const auto text = Get(name);
    if (!text) {
        return std::nullopt;
    }
    int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, error] = std::from_chars(text->data(), end, value);
    // The whole text must be consumed, so "12x" is refused, and so is "+5", as from_chars takes no
    // plus sign.
    if (text->empty() || error != std::errc() || ptr != end || value < lo || value > hi) {
        throw InputError(name + " must be an integer in " + std::to_string(lo) + " .. " + std::to_string(hi) +
                         ", not \"" + *text + "\"");
    }
    return value;
}

namespace {
const Mode* FindMode(const std::vector<Mode>& modes, const std::string& flag) {
    for (const Mode& mode : modes) {
        if (mode.flag == flag) {
            return &mode;
        }
    }
    return nullptr;
}
} // namespace

Options ParseArguments(const std::vector<std::string>& arguments, const std::vector<Mode>& modes) {
    Options options;
    std::vector<std::pair<std::string, std::string>> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (FindMode(modes, argument) != nullptr) {
            // Repeating the same mode is accepted; only two different ones clash.
            if (!options.mode.empty() && options.mode != argument) {
                throw UsageError("choose one mode, not both " + options.mode + " and " + argument);
            }
            options.mode = argument;
            continue;
        }
        if (argument.rfind("--", 0) != 0) {
            throw UsageError("unexpected argument \"" + argument + "\"");
        }
        // Both "--seed=7" and "--seed 7" work. The split is at the first '=', so a value may
        // contain others.
        const size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            given.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as it stands, even if it starts with a dash, so "--seed
            // -5" gets as far as the range check.
            given.emplace_back(argument, arguments[++i]);
        } else {
            throw UsageError(argument + " needs a value");
        }
    }
    // Returns before the mode and option names are checked, so help needs no mode; errors met
    // while collecting are still thrown.
    if (options.help) {
        return options;
    }
    const Mode* mode = FindMode(modes, options.mode);
    if (mode == nullptr) {
        throw UsageError("no mode given");
    }
    for (const auto& [name, value] : given) {
        bool known = false;
        for (const std::string& option : mode->options) {
            known = known || option == name;
        }
        if (!known) {
            throw UsageError(name + " is not an option of " + mode->flag);
        }
        // Without this check a second value for the same name would go unnoticed.
        if (options.Has(name)) {
            throw UsageError(name + " is given twice");
        }
        options.Set(name, value);
    }
    return options;
}
